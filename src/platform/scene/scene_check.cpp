/*
 * Builds the content's templates and scenes without placing them in the world, and collects what
 * is wrong with them in a report. Each check then walks the finished tree side by side with the
 * definition it came from, so that a component's findings are tied to a place in the content.
 */
#include "platform/lists.h"
#include "platform/resources/content_check.h"
#include "platform/scene/scenes.h"
#include "platform/scene/tree_builder.h"

namespace roam {
namespace {

// Building a tree reports its unknown names and missing fields; the components then look for what only they can know.
void Validate(const Object& object, const ObjectDefinition& definition, ContentReport& report) {
    for (const Ref<Component> component : object.FindAll<Component>()) {
        report.place = definition.source.Where() + " (" + object.Path() + ")";
        report.Try([&] { component->Validate(report); });
    }
    // Index i pairs object and definition, since the tree builder makes the children in the
    // definition's order.
    for (int i = 0; i < Count(definition.children); ++i) Validate(*object.Child(i), definition.children[i], report);
}

const ContentCheck kCheckTemplates([](ContentReport& report) {
    for (const std::string& path : Template::AllPaths()) {
        report.Try([&] {
            const Asset<Template> source = Load<Template>(path);
            // The holder lives until this statement ends, which keeps the tree whole while it is
            // validated.
            if (source) Validate(*TreeBuilder::Build(source->Definition())->Child(0), source->Definition(), report);
        });
    }
});

const ContentCheck kCheckScenes([](ContentReport& report) {
    for (const std::string& name : Scenes::AllNames()) {
        report.sceneName = name;
        report.Try([&] {
            const ObjectDefinition scene = ReadScene(name);
            Validate(*TreeBuilder::BuildScene(scene), scene, report);
        });
    }
});

}  // namespace
}  // namespace roam
