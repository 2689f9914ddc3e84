#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/resources/node.h"

namespace roam {

/// The packaged files, by paths such as "scenes/main.yaml". A path that could leave the content names nothing.
class Content {
public:
    /// content/ and generated/ beside the program. They are the roots until others are set.
    static std::vector<std::string> PackagedRoots();
    /// Folders to look in; the first that has a file wins.
    static void SetRoots(std::vector<std::string> folders);
    /// Where files lie is looked up once; this forgets it, for files that were added to the folders since.
    static void Rescan();
    /// Changes whenever the roots are set or rescanned, for what was derived from the files to be read again.
    static int Revision();

    static bool Exists(std::string_view path);
    static std::optional<std::string> Read(std::string_view path);
    /// The file's place on disk, for a library that wants to open it by itself; "" when there is none.
    static std::string Locate(std::string_view path);
    /// The sorted paths of all files below a folder, at any depth, that end in `suffix`.
    static std::vector<std::string> List(std::string_view folder, std::string_view suffix = "");

    /// A YAML file, parsed once and kept. Throws ContentError when it is missing or malformed.
    static Node Yaml(std::string_view path);
    /// The same for a file that is read whole once and then let go, such as a scene's: it is not kept, unless `Yaml`
    /// keeps it.
    static Node YamlOnce(std::string_view path);
    /// Parses every YAML file of the roots on another thread, but those below the folder `leftOut`, so that the scenes
    /// that load later find theirs parsed. Harmless when called again; setting the roots stops it.
    static void ParseAhead(std::string_view leftOut = "");
    /// Stops that thread and waits for it. What it parses with is torn down as the program ends, so this comes first:
    /// an engine does it as it ends.
    static void StopParsingAhead();
};

/// A packaged text file as an asset: `Load<TextFile>("packages/town")` finds packages/town.txt or packages/town.json.
struct TextFile {
    static constexpr const char* kKind = "text file";
    static std::shared_ptr<TextFile> Load(const std::string& path);

    std::string text;
};

}  // namespace roam
