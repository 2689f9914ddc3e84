# Shared by ./run, ./test and .ci/run, which source it from the top of the repository.

fail() {
    echo "$*" >&2
    exit 1
}

as_root() {
    if [ "$(id -u)" = 0 ]; then
        "$@"
    elif command -v sudo >/dev/null; then
        sudo "$@"
    else
        fail "This needs root, and there is no sudo here. As root, run: $*"
    fi
}

# Prints the names in packages.txt that everyone needs, and those marked "# ci" or "# fuzz" when called with that word.
listed_packages() {
    grep -Ev "# (ci|fuzz)\$" packages.txt | sed 's/#.*//' | xargs -n1
    [ -z "${1:-}" ] || grep -E "# $1\$" packages.txt | sed 's/#.*//' | xargs -n1
}

install_missing() {
    local package missing=()
    for package in "$@"; do
        [ "$(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null)" = installed ] || missing+=("$package")
    done
    [ ${#missing[@]} -gt 0 ] || return 0
    echo "Installing ${missing[*]}"
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

install_dependencies() {
    [ -z "${ROAM_NO_INSTALL:-}" ] || return 0
    command -v apt-get >/dev/null || fail "Packages are installed automatically only on Debian 12. Install this" \
        "system's equivalents of packages.txt, and npm, then run this again with ROAM_NO_INSTALL=1."
    local packages
    mapfile -t packages < <(listed_packages "$@")
    # The build fetches the emoji set with npm. Any npm will do, and Debian's is large.
    command -v npm >/dev/null || packages+=(npm ca-certificates)
    install_missing "${packages[@]}"
}

# One compiler per core, as far as memory allows: each can take about a gigabyte.
build_jobs() {
    local cores gigabytes
    cores=$(nproc)
    gigabytes=$(awk '/^MemTotal/ { print int($2 / 1048576) }' /proc/meminfo)
    echo $((gigabytes < 1 ? 1 : gigabytes < cores ? gigabytes : cores))
}

# build PRESET FOLDER [TARGET...]
build() {
    local preset=$1 folder=$2
    shift 2
    cmake --preset "$preset" --log-level=WARNING >/dev/null
    cmake --build "$folder" --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(build_jobs)}" ${1:+--target "$@"}
}

# run_tests FOLDER [CTEST OPTION...]
run_tests() {
    ctest --test-dir "$1" --parallel "$(nproc)" --output-on-failure --no-tests=error --timeout 900 "${@:2}"
}
