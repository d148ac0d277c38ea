/*
 * Each GUI pass draws the two buttons and runs Load or Save on the spot when one is pressed. Save
 * goes from the player's position to VPosition, myData, the XML text in _data and then the file;
 * Load takes the same way back. Start has to run before either, since it sets the folder and file
 * name that Path joins.
 */
#include "game/devtools/_GameSaveLoad.h"

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/scene/Transform.h"
#include "engine/ui/GUI.h"

using namespace eng;

// Overwrites the bound location, file name and player name, so values given to those fields before
// the start do not survive it.
void _GameSaveLoad::Start() {
    _Save = Rect(10, 80, 100, 20);
    _Load = Rect(10, 100, 100, 20);
    _SaveMSG = Rect(10, 120, 400, 40);
    _LoadMSG = Rect(10, 140, 400, 40);
    // The build's own folder is read-only once installed; saves go where the game writes.
    _FileLocation = Files::PersistentDataDir();
    _FileName = "SaveData.xml";
    _PlayerName = "Player";
    myData = UserData{};
}

void _GameSaveLoad::OnGUI() {
    // The button comes before its label, so the message of a press already shows in the same pass.
    if (GUI::Button(_Load, "Load")) Load();
    if (!loadMessage.empty()) GUI::Label(_LoadMSG, loadMessage);
    if (GUI::Button(_Save, "Save")) Save();
    if (!saveMessage.empty()) GUI::Label(_SaveMSG, saveMessage);
}

bool _GameSaveLoad::Load() {
    loadMessage = "Loading from: " + _FileLocation;
    // The limit is the one FromXml applies to the text, so the two agree on what is too large.
    auto text = Files::ReadText(Path(), UserData::kMaxBytes);
    if (!text) {
        Log::Error("{}: {}", Path(), Files::Exists(Path()) ? "cannot be read or is too large" : "no save there");
        loadMessage += " (no save)";
        return false;
    }
    _data = *text;
    Log::Info("File Read");
    if (_data.empty()) return false;
    std::string error;
    auto data = UserData::FromXml(_data, error);
    if (!data) {
        Log::Error("{} is not a save: {}", Path(), error);
        loadMessage += " (not a save)";
        return false;
    }
    // From here on the save is known to be good. The returns above leave myData, VPosition and the
    // player as they were, though _data may already hold the refused text.
    myData = *data;
    VPosition = Vec3(myData._iUser.x, myData._iUser.y, myData._iUser.z);
    // Without a player the loaded position still stays in VPosition, where a later Save finds it.
    if (GameObject* p = _Player.get()) p->transform().SetPosition(VPosition);
    Log::Info("Loaded {} at ({}, {}, {})", myData._iUser.name, VPosition.x, VPosition.y, VPosition.z);
    return true;
}

bool _GameSaveLoad::Save() {
    saveMessage = "Saving to: " + _FileLocation;
    // With no player to ask, the last known VPosition is written instead.
    if (GameObject* p = _Player.get()) VPosition = p->transform().position();
    myData._iUser.x = VPosition.x;
    myData._iUser.y = VPosition.y;
    myData._iUser.z = VPosition.z;
    myData._iUser.name = _PlayerName;
    _data = myData.ToXml();
    // myData and _data hold the new state even if the write fails; the false result and the
    // message tell of the failure.
    if (!Files::WriteAtomic(Path(), _data)) {
        saveMessage += " (failed)";
        return false;
    }
    Log::Info("File written.");
    return true;
}

ENG_REGISTER(_GameSaveLoad)
void _GameSaveLoad::Bind(ClassBuilder<_GameSaveLoad>& c) {
    // The button rectangles are set at start and are not content.
    c.field("_ShouldSave", &_GameSaveLoad::_ShouldSave)
        .field("_ShouldLoad", &_GameSaveLoad::_ShouldLoad)
        .field("_SwitchSave", &_GameSaveLoad::_SwitchSave)
        .field("_SwitchLoad", &_GameSaveLoad::_SwitchLoad)
        .field("_FileLocation", &_GameSaveLoad::_FileLocation)
        .field("_FileName", &_GameSaveLoad::_FileName)
        .field("_Player", &_GameSaveLoad::_Player)
        .field("_PlayerName", &_GameSaveLoad::_PlayerName)
        .field("_data", &_GameSaveLoad::_data)
        .field("VPosition", &_GameSaveLoad::VPosition)
        .op("Save", &_GameSaveLoad::Save)
        .op("Load", &_GameSaveLoad::Load);
}
