// What the duel and army battle screens share: the main screen and its
// confirm button, the side this machine's person plays, his choosing on the
// screen, and how the machines then agree every side's choices through the
// host. Each screen has its own choices and messages, behind the hooks below.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/tag.h"
#include "engine/menu_screen.h"

class CMainDlg;
class CGame;
class CPlayer;

class CBattleChoiceScreen {
public:
    CBattleChoiceScreen() = default;
    virtual ~CBattleChoiceScreen() = default;
    CBattleChoiceScreen(const CBattleChoiceScreen&) = delete;
    CBattleChoiceScreen& operator=(const CBattleChoiceScreen&) = delete;

    virtual void Draw(const SurfaceInfo& dst) = 0;
    // Whether the fight is drawn on this machine.
    int32_t IsShown() const;

    // In a network game: a machine whose person chose (`choiceMade`) sends
    // his side to the host, which adds each side the computer plays as it
    // stands there; once every side is in, the host answers all machines with
    // them. Every machine shows the screen until it has them.
    void AgreeOverNetwork(bool choiceMade);

    int32_t m_nHumanSide = -1;
    CMenuScreen m_main;
    CMenuScreen m_confirm;  // "menu\m132.menu"
    CMainDlg* m_pMainDlg = nullptr;

protected:
    CGame& Game() const;
    // Loads the screen's own menu and the confirm button's.
    void LoadScreens(std::string_view mainPath);
    // Loads a slot's panel ("menu\m760.menu") at an anchor of the main
    // screen; a panel of the right side has its own background.
    void LoadPanel(CMenuScreen& panel, Tag anchor, bool rightSide);
    // This machine's person chooses his side (when he has one), then the
    // machines agree: false when the window closed.
    bool ChooseAndAgree();

    // The player of a side (0 the defenders, 1 the mover), or null.
    virtual CPlayer* SidePlayer(int32_t side) = 0;
    // One frame of the person's choosing: his side's panels take their input.
    virtual void PollPanels() = 0;
    // His side is complete: 確定 may end the choosing.
    virtual bool SideChosen() const = 0;

    // The host's gathering starts with no side in; it takes a side as it
    // stands on this machine, or one sent at the queue head (GatherSent, true
    // once every side is in, after the gathered sides became the screen's
    // and went to every machine).
    virtual void StartGathering() = 0;
    virtual void GatherSide(int32_t side) = 0;
    virtual bool GatherSent() = 0;
    // Another machine sends its person's side to the host; the host's answer
    // replaces every side (TakeAgreed: true when it came).
    virtual void SendOwnSide() = 0;
    virtual bool TakeAgreed() = 0;

private:
    void RunChoice();
};
