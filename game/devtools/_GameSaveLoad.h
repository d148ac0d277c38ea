#pragma once
// The save and load demonstration: a "Save" button writes the player's position to
// "SaveData.xml" in the data folder, a "Load" button puts the player back there. The file is
// replaced as a whole (temporary file, then rename), and a file that does not read as a save is
// reported and leaves the player where he is.
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "game/devtools/UserData.h"

class _GameSaveLoad : public eng::Behaviour {
    ENG_CLASS(_GameSaveLoad, eng::Behaviour)
public:
    eng::Rect _Save, _Load, _SaveMSG, _LoadMSG;
    bool _ShouldSave = false, _ShouldLoad = false, _SwitchSave = false, _SwitchLoad = false;
    std::string _FileLocation;
    std::string _FileName;
    eng::Ref<eng::GameObject> _Player;
    UserData myData;
    std::string _PlayerName;
    std::string _data;
    eng::Vec3 VPosition{0};
    std::string saveMessage, loadMessage;   // shown under the buttons until the next press

    void Start() override;
    void OnGUI() override;
    bool Save();                            // the buttons' work, also for the console
    bool Load();
    std::string Path() const { return _FileLocation + "/" + _FileName; }
};
