// A lord's visit to another lord's city: the city's information box with its
// toll, and the visitor's choice between paying ("繳錢") and attacking
// ("作戰"); an attack asks the owner to intercept or abandon, fights the
// army battle and settles the result. While the reverse-toll card effect
// holds, the owner pays the visitor instead.
#pragma once

#include <cstdint>

#include "base/tag.h"
#include "engine/menu_screen.h"
#include "game/place.h"

class CMainDlg;
class CGame;
class CPlayer;
struct Sprite;

inline constexpr Tag kTollAttack = "作戰"_tag;
inline constexpr Tag kTollPay = "繳錢"_tag;

class CTollScreen {
public:
    CTollScreen() = default;
    virtual ~CTollScreen() = default;
    CTollScreen(const CTollScreen&) = delete;
    CTollScreen& operator=(const CTollScreen&) = delete;

    // Finds the city under the current player, loads "menu\m191.menu",
    // computes the toll and fills the box.
    void ShowCityInfoBox(CMainDlg* dlg);
    // The visit: everything it changes is in the game state when it returns.
    void Run();
    Tag ChooseForComputer();

    PlaceRef m_pCity;
    CMenuScreen m_screen;  // "menu\m191.menu"
    CMainDlg* m_pMainDlg = nullptr;
    CGame* m_pGame = nullptr;
    int32_t m_nToll = 0;

private:
    int32_t ComputeToll() const;
    CPlayer* Owner() const;
    void DrawBox(const SurfaceInfo& dst);
    Tag TakeChoice(const CPlayer& visitor);
    void ReverseToll(CPlayer& visitor);
    void Attack(CPlayer& attacker);
    void Pay(CPlayer& visitor);
    void EmptyCity();
    // A result box of "menu\m1b0.menu" held for the message wait.
    template <class... Args>
    void ShowResultBox(bool overBoard, Tag label, const Args&... args);

    const Sprite* m_pPortrait = nullptr;
};
