#include "items/save_record.h"

#include "platform/scene/type.h"

namespace roam {

paramData::paramData(std::string name, float value)
    : paramName(std::move(name)), paramType(SaveObjectParamType::TYPE_FLOAT), paramFloatValue(value) {}

paramData::paramData(std::string name, int value)
    : paramName(std::move(name)), paramType(SaveObjectParamType::TYPE_INT), paramIntValue(value) {}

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

}  // namespace roam
