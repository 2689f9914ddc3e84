/*
 * Looks interface texts up by key in one map, read from the content on first use and kept until
 * Reset(). Look-ups go through AllTexts(), which fills the map when it is missing, while the
 * content check reads it afresh. A Term field tests its key against the same map as it loads.
 */
#include "platform/device/terms.h"

#include <map>

#include "platform/log.h"
#include "platform/resources/content.h"
#include "platform/resources/content_check.h"
#include "platform/storage/json.h"

namespace roam {
namespace {

using Texts = std::map<std::string, std::string, std::less<>>;

std::optional<Texts> loaded;

Texts ReadTexts() {
    Texts texts;
    for (const std::string& path : Content::List("text/en", ".yaml")) {
        try {
            const Node file = Content::Yaml(path);
            for (const auto& [key, text] : file.Entries()) {
                // emplace() leaves a known key alone, so the text read first stays and the repeat
                // is logged.
                if (!texts.emplace(key, text.AsText()).second)
                    Log::Error(text.Where(), ": the term ", key, " is repeated");
            }
        } catch (const ContentError& error) {
            Log::Error(error.what());
        }
    }
    return texts;
}

const Texts& AllTexts() {
    if (!loaded) loaded = ReadTexts();
    return *loaded;
}

const ContentCheck kCheckTexts([](ContentReport&) { loaded = ReadTexts(); });

}  // namespace

std::string Terms::Get(std::string_view key) {
    if (key.empty()) return "";
    if (const auto found = AllTexts().find(key); found != AllTexts().end()) return found->second;
    Log::Error("There is no text for the term ", key);
    return std::string(key);
}

bool Terms::Has(std::string_view key) { return AllTexts().contains(key); }

void Terms::Reset() { loaded.reset(); }

void Term::Load(const Node& node, const LoadContext&) {
    // A null node gives the empty key, which skips the check below: a term may be left blank.
    key = node.IsNull() ? "" : node.AsText();
    if (!key.empty() && !Terms::Has(key)) node.Fail("there is no text for the term " + key);
}

Json Term::ToJson() const { return key; }

}  // namespace roam
