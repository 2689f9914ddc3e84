#include "platform/resources/content.h"

#include <sys/auxv.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <mutex>
#include <set>

#include "platform/text.h"

namespace roam {
namespace {

namespace fs = std::filesystem;

std::vector<std::string>& Roots() {
    static std::vector<std::string> roots = Content::PackagedRoots();
    return roots;
}

/// The files that `Yaml` keeps. Guarded, for a scene that is soon to load is read on another thread.
std::mutex parsing;
std::map<std::string, Node, std::less<>> parsedFiles;

/// Where each path that was asked for lies on disk, "" for none: the packaged files do not change while the game
/// runs, and a scene asks for each of its templates many times. Guarded, for pictures are read on other threads.
std::mutex locating;
std::map<std::string, std::string, std::less<>> located;
std::atomic<int> revision = 0;

/// How reports name a file: the packaged content by its place in the source tree, a folder given beside it by its own.
std::string ReportName(const std::string& root, std::string_view path) {
    static const std::vector<std::string> packaged = Content::PackagedRoots();
    const bool isPackaged = root.empty() || std::ranges::find(packaged, root) != packaged.end();
    return isPackaged ? Concat("content/", path) : Concat(root, "/", path);
}

/// YAML files parsed on another thread, by their place on disk: a file that a later root hides is not taken for it.
class Parser {
public:
    Parser(std::vector<std::string> roots, std::string leftOut)
        : work(std::async(std::launch::async, [this, roots = std::move(roots), leftOut = std::move(leftOut)] {
              ParseAll(roots, leftOut);
          })) {}
    ~Parser() {
        stop = true;
        work.wait();
    }

    std::optional<Node> Take(const std::string& file) {
        const std::lock_guard lock(guard);
        auto found = parsed.extract(file);
        if (!found) return std::nullopt;
        return std::move(found.mapped());
    }

private:
    void ParseAll(const std::vector<std::string>& roots, const std::string& leftOut) {
        for (const std::string& root : roots) {
            const std::string skipped = leftOut.empty() ? "" : Concat(root, "/", leftOut, "/");
            std::error_code ignored;
            for (const auto& entry : fs::recursive_directory_iterator(root, ignored)) {
                if (stop) return;
                const std::string file = entry.path().string();
                if (!file.ends_with(".yaml") || !entry.is_regular_file()) continue;
                if (!skipped.empty() && file.starts_with(skipped)) continue;
                std::ifstream stream(file, std::ios::binary);
                const std::string text{std::istreambuf_iterator<char>(stream), {}};
                try {
                    Node node = Node::Parse(text, ReportName(root, file.substr(root.size() + 1)));
                    const std::lock_guard lock(guard);
                    parsed.emplace(file, std::move(node));
                } catch (const ContentError&) {
                    // The main thread parses it again, and reports what is wrong.
                }
            }
        }
    }

    std::atomic<bool> stop = false;
    std::mutex guard;
    std::map<std::string, Node> parsed;
    std::future<void> work;  ///< Declared last: it starts once the rest is there.
};
std::unique_ptr<Parser> parser;

bool StaysInside(std::string_view path) {
    const auto isPlain = [](const std::string& segment) {
        return !segment.empty() && !segment.starts_with('.') && segment.find('\0') == segment.npos;
    };
    return std::ranges::all_of(Split(path, '/'), isPlain);
}

/// The running program's folder, which holds the packaged content. The system names the program, unless it has no
/// /proc or the program was started through the dynamic loader, which it then names instead; the name that the program
/// was started by, and the first word of its command, serve then.
fs::path ProgramFolder() {
    std::vector<fs::path> programs;
    std::error_code noProc;
    if (fs::path running = fs::read_symlink("/proc/self/exe", noProc); !noProc) programs.push_back(std::move(running));
    if (const auto started = reinterpret_cast<const char*>(getauxval(AT_EXECFN))) programs.emplace_back(started);
    programs.emplace_back(program_invocation_name);
    for (const fs::path& program : programs) {
        std::error_code missing;
        const fs::path real = fs::canonical(program, missing);
        if (!missing && fs::is_directory(real.parent_path() / "content", missing)) return real.parent_path();
    }
    return programs.front().parent_path();
}

}  // namespace

std::vector<std::string> Content::PackagedRoots() {
    const fs::path programFolder = ProgramFolder();
    return {programFolder / "content", programFolder / "generated"};
}

void Content::SetRoots(std::vector<std::string> folders) {
    StopParsingAhead();
    Roots() = std::move(folders);
    {
        const std::lock_guard lock(parsing);
        parsedFiles.clear();
    }
    Rescan();
}

void Content::Rescan() {
    const std::lock_guard lock(locating);
    located.clear();
    ++revision;
}

int Content::Revision() { return revision; }

std::string Content::Locate(std::string_view path) {
    const std::lock_guard lock(locating);
    if (const auto found = located.find(path); found != located.end()) return found->second;
    std::string& file = located[std::string(path)];
    if (!StaysInside(path)) return file;
    for (const std::string& root : Roots()) {
        std::error_code ignored;
        if (std::string candidate = Concat(root, "/", path); fs::is_regular_file(candidate, ignored)) {
            return file = std::move(candidate);
        }
    }
    return file;
}

bool Content::Exists(std::string_view path) { return !Locate(path).empty(); }

std::optional<std::string> Content::Read(std::string_view path) {
    std::ifstream file(Locate(path), std::ios::binary | std::ios::ate);
    if (!file) return std::nullopt;
    std::string bytes(static_cast<size_t>(file.tellg()), '\0');
    if (!file.seekg(0).read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) return std::nullopt;
    return bytes;
}

std::vector<std::string> Content::List(std::string_view folder, std::string_view suffix) {
    std::set<std::string> paths;
    if (!StaysInside(folder)) return {};
    for (const std::string& root : Roots()) {
        std::error_code ignored;
        for (const auto& entry : fs::recursive_directory_iterator(Concat(root, "/", folder), ignored)) {
            const std::string path = entry.path().string().substr(root.size() + 1);
            if (path.ends_with(suffix) && entry.is_regular_file() && StaysInside(path)) paths.insert(path);
        }
    }
    return {paths.begin(), paths.end()};
}

Node Content::Yaml(std::string_view path) {
    {
        const std::lock_guard lock(parsing);
        if (const auto found = parsedFiles.find(path); found != parsedFiles.end()) return found->second;
    }
    Node parsed = YamlOnce(path);
    // Should two threads have parsed it at once, both keep the first.
    const std::lock_guard lock(parsing);
    return parsedFiles.emplace(path, std::move(parsed)).first->second;
}

Node Content::YamlOnce(std::string_view path) {
    {
        const std::lock_guard lock(parsing);
        if (const auto found = parsedFiles.find(path); found != parsedFiles.end()) return found->second;
    }
    if (parser) {
        if (std::optional<Node> node = parser->Take(Locate(path))) return std::move(*node);
    }
    const std::string located = Locate(path);
    const std::string fileName =
        ReportName(located.empty() ? "" : located.substr(0, located.size() - path.size() - 1), path);
    const std::optional<std::string> text = Read(path);
    if (!text) throw ContentError(fileName + ": no such file");
    return Node::Parse(*text, fileName);
}

void Content::ParseAhead(std::string_view leftOut) {
    if (!parser) parser = std::make_unique<Parser>(Roots(), std::string(leftOut));
}

void Content::StopParsingAhead() { parser.reset(); }

std::shared_ptr<TextFile> TextFile::Load(const std::string& path) {
    for (const char* extension : {".txt", ".json"}) {
        if (auto text = Content::Read(path + extension)) return std::make_shared<TextFile>(std::move(*text));
    }
    return nullptr;
}

}  // namespace roam
