# The programs read two folders beside themselves: content/, a link to the sources, so that editing content needs no
# build, and generated/, which holds what the build makes or installs.
set(ROAM_GENERATED ${PROJECT_BINARY_DIR}/generated)
file(CREATE_LINK ${PROJECT_SOURCE_DIR}/content ${PROJECT_BINARY_DIR}/content SYMBOLIC)

find_program(NPM npm REQUIRED)
set(npmFolder ${PROJECT_BINARY_DIR}/npm)
set(npmFiles ${PROJECT_SOURCE_DIR}/package.json ${PROJECT_SOURCE_DIR}/package-lock.json)
add_custom_command(
    OUTPUT ${ROAM_GENERATED}/emoji/icons.json
    COMMAND ${CMAKE_COMMAND} -E make_directory ${npmFolder} ${ROAM_GENERATED}/emoji
    COMMAND ${CMAKE_COMMAND} -E copy ${npmFiles} ${npmFolder}
    COMMAND ${NPM} ci --prefix ${npmFolder} --ignore-scripts --no-audit --no-fund --prefer-offline --loglevel=error
    COMMAND ${CMAKE_COMMAND} -E copy ${npmFolder}/node_modules/@iconify-json/fluent-emoji-flat/icons.json
            ${ROAM_GENERATED}/emoji/icons.json
    DEPENDS ${npmFiles}
    COMMENT "Installing the emoji set")
add_custom_target(roam_content ALL DEPENDS ${ROAM_GENERATED}/emoji/icons.json)
