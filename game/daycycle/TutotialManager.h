#pragma once
// The first-run tutorial: one hint at a time, each with the control it explains. A step's hint
// comes `Delay` seconds after the step is scheduled and stays until the scene reports the step
// done (TutorialHelpDidCompleted with its index); then its completion object shows and the next
// step is scheduled. The last step's report ends the tutorial at once, whichever step is
// showing: its UI goes, every control is shown and the manager removes itself.
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

struct TutorialHelp {
    eng::Ref<eng::GameObject> HelpGO;           // the hint panel
    eng::Ref<eng::GameObject> ControlGO;        // optional; hidden until the hint shows
    eng::Ref<eng::GameObject> GoOnCompletion;   // optional; shown when the step is done
    float Delay = 0;
    static void BindRecord(eng::RecordBuilder<TutorialHelp>& r);
};

class TutotialManager : public eng::Behaviour {
    ENG_CLASS(TutotialManager, eng::Behaviour)
public:
    std::vector<TutorialHelp> Tutorial;
    int CurrentHelpToShowShownIndex = 0;
    eng::Ref<eng::GameObject> TutorialUIParent;

    void Start() override;
    void TutorialHelpDidCompleted(int ind);
    void ScheduleHelpWithIndex(int ind);
    void ShowHelp();
    void AllHelpDone();

    // The current step's hint is on screen (reporters wait for it).
    bool Showing(int ind) const;
};
