/*
 * Splits tables into lines and cells and reads whole numbers from text; a missing table reads as
 * empty, while a malformed number throws.
 */
#include "core/table_text.h"

#include "core/game_state.h"
#include "platform/log.h"
#include "platform/resources/asset.h"
#include "platform/resources/content.h"

namespace roam {

std::vector<std::string> TableLines(std::string_view text) { return Split(text, Contains(text, "\n") ? '\n' : '\r'); }

std::vector<std::string> gin::SplitCSV(std::string_view line) {
    // Commas outside quotes become semicolons, and the split is then made at those: `a,"b,c",d`
    // gives three cells, the middle one still in its quotes.
    std::string marked(line);
    bool quoted = false;
    for (char& letter : marked) {
        if (letter == '"') quoted = !quoted;
        if (letter == ',' && !quoted) letter = ';';
    }
    return Split(marked, ';');
}

std::optional<std::string> FindPackagedText(const std::string& path) {
    const Asset<TextFile> file = Load<TextFile>(path);
    return file ? std::optional(file->text) : std::nullopt;
}

std::string ReadPackagedTable(std::string_view path) {
    const std::optional<std::string> text = FindPackagedText(std::string(path));
    // A table that is there but empty is no error.
    if (!text) Log::Error("There is no table ", path);
    return text.value_or("");
}

int RequireInt(std::string_view text) {
    if (const std::optional<int> value = ParseInt(text)) return *value;
    throw MalformedValue(Concat("'", text, "' is not a whole number"));
}

}  // namespace roam
