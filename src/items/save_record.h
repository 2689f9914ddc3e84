#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace roam {

class Component;
class Object;
template <class T>
class Type;

/// Which member of a `paramData` holds its value. The numbers are saved.
enum class SaveObjectParamType { TYPE_STRING, TYPE_INT, TYPE_FLOAT };

/// One named value of a save record.
struct paramData {
    static void Describe(Type<paramData>& type);

    paramData() = default;
    paramData(std::string name, float value);
    paramData(std::string name, int value);
    paramData(std::string name, std::string value, std::string valueB = "", std::string valueC = "");

    std::string paramName;
    SaveObjectParamType paramType = SaveObjectParamType::TYPE_STRING;
    std::string paramStringValue;
    int paramIntValue = 0;
    float paramFloatValue = 0;
    std::string paramStringValueB;
    std::string paramStringValueC;
};

/// What one object saves. `UniqueID::NewRecord` begins one.
struct objectData {
    static void Describe(Type<objectData>& type);

    std::string objectName;
    std::string objectType;
    std::string objectOrigin;        ///< Items only.
    std::string objectResourceName;  ///< Items only: the template that makes it again.
    bool isSpawnedByUser = false;
    bool isInItemPool = false;
    std::vector<paramData> paramList;
};

/// A scene's save file, or the dolls'.
struct saveData {
    static void Describe(Type<saveData>& type);

    std::string sceneName;
    std::vector<objectData> objectList;
};

/// Where an item is that was carried away from its own scene.
struct transferData {
    static void Describe(Type<transferData>& type);

    std::string objectName;
    std::string objectOrigin;
    std::string objectTarget;  ///< The scene that it was last saved in.
};

/// Every item that is away from its own scene, by unique name.
struct saveTransferData {
    static void Describe(Type<saveTransferData>& type);

    std::map<std::string, transferData> transferList;
};

/// The variant of a record that says where and how an object is in its scene.
inline constexpr int kSceneRecord = 0;
/// The variant that follows a doll from scene to scene: what it holds and wears.
inline constexpr int kDollRecord = 1;

/// Adds a record for each component of the scene whose description marks fields `Saved()`, on an object with a
/// `UniqueID`: the record's type is the component's, and each field a text param that holds its value as JSON.
void GatherSavedFields(saveData& into);
/// Sets the saved fields of the record's component on `target`. False when the record is of no such component.
bool ApplySavedFields(Object& target, const objectData& record);

/// Inherited after Component by whatever is kept in the scene's save file.
class ISaveable {
public:
    /// Nothing when there is nothing to save.
    virtual std::optional<objectData> GetSaveData(int variant) = 0;
    virtual void SetSaveData(const objectData& data, int variant, bool fromLimbo) = 0;
    /// Back to how it was when the scene began.
    virtual void Reset() = 0;

protected:
    ~ISaveable() = default;
};

}  // namespace roam
