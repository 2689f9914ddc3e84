/*
 * Lists the fields of the save records by name and carries components' saved fields into records
 * and back. GatherSavedFields writes each field as JSON text into a string param; ApplySavedFields
 * parses that text and hands the fields to the component's type. The two meet only in the record,
 * whose type names the component and whose params name its fields.
 */
#include "items/save_record.h"

#include "items/unique_id.h"
#include "platform/log.h"
#include "platform/scene/scenes.h"
#include "platform/scene/type.h"

namespace roam {

// A double fits this overload and the int one equally well, so the call does not compile: pass
// 1.5f, not 1.5.
paramData::paramData(std::string name, float value)
    : paramName(std::move(name)), paramType(SaveObjectParamType::TYPE_FLOAT), paramFloatValue(value) {}

paramData::paramData(std::string name, int value)
    : paramName(std::move(name)), paramType(SaveObjectParamType::TYPE_INT), paramIntValue(value) {}

// The type is left at its default, TYPE_STRING.
paramData::paramData(std::string name, std::string value, std::string valueB, std::string valueC)
    : paramName(std::move(name)),
      paramStringValue(std::move(value)),
      paramStringValueB(std::move(valueB)),
      paramStringValueC(std::move(valueC)) {}

void paramData::Describe(Type<paramData>& type) {
    type.Field("paramName", &paramData::paramName);
    type.Field("paramType", &paramData::paramType);
    type.Field("paramStringValue", &paramData::paramStringValue);
    type.Field("paramIntValue", &paramData::paramIntValue);
    type.Field("paramFloatValue", &paramData::paramFloatValue);
    type.Field("paramStringValueB", &paramData::paramStringValueB);
    type.Field("paramStringValueC", &paramData::paramStringValueC);
}

void objectData::Describe(Type<objectData>& type) {
    type.Field("objectName", &objectData::objectName);
    type.Field("objectType", &objectData::objectType);
    type.Field("objectOrigin", &objectData::objectOrigin);
    type.Field("objectResourceName", &objectData::objectResourceName);
    type.Field("isSpawnedByUser", &objectData::isSpawnedByUser);
    type.Field("isInItemPool", &objectData::isInItemPool);
    type.Field("paramList", &objectData::paramList);
}

// ReadInPart looks up these same two names in the file's JSON, so a rename must be made in both
// places.
void saveData::Describe(Type<saveData>& type) {
    type.Field("sceneName", &saveData::sceneName);
    type.Field("objectList", &saveData::objectList);
}

void transferData::Describe(Type<transferData>& type) {
    type.Field("objectName", &transferData::objectName);
    type.Field("objectOrigin", &transferData::objectOrigin);
    type.Field("objectTarget", &transferData::objectTarget);
}

void saveTransferData::Describe(Type<saveTransferData>& type) {
    type.Field("transferList", &saveTransferData::transferList);
}

void GatherSavedFields(saveData& into) {
    for (const Ref<Component>& component : Scenes::FindAll<Component>()) {
        const TypeInfo& type = component->GetType();
        // The identity is looked up only for a type with saved fields, so a null here covers both
        // reasons to skip.
        const Ref<UniqueID> id = type.HasSavedFields() ? component->object->Find<UniqueID>() : nullptr;
        if (!id) continue;
        objectData record{.objectName = id->UniqueName, .objectType = type.name};
        const Json fields = type.SavedToJson(component.Get());
        for (const Json::Member& member : fields.Members()) {
            // Dump keeps the JSON form: the number 3 becomes 3, but the text red keeps its quotes,
            // so that Parse gives back a string.
            record.paramList.emplace_back(member.key, member.value.Dump());
        }
        into.objectList.push_back(std::move(record));
    }
}

bool ApplySavedFields(Object& target, const objectData& record) {
    const Ref<Component> component = target.FindComponent(record.objectType);
    if (!component || !component->GetType().HasSavedFields()) return false;
    Json fields = Json::Object();
    for (const paramData& param : record.paramList) {
        // A param whose text does not parse is left out, and the others still go through.
        if (std::optional<Json> value = Json::Parse(param.paramStringValue)) fields.Set(param.paramName, *value);
    }
    if (!component->GetType().SavedFromJson(fields, component.Get())) {
        Log::Warn("Kept the defaults of the fields of ", record.objectType, " on ", record.objectName,
                  " that its save does not hold well");
    }
    // Still true after the warning: the result tells that the component was found, not that its
    // fields read well.
    return true;
}

}  // namespace roam
