// The eight building screens a lord enters at a shop or special field. Each
// lives for the whole run from its first use (see EnterPlace) and each visit
// loads, runs and unloads it. Those not built yet stand in: loading and
// running return at once; a run is counted.
#pragma once

#include <cstdint>
#include <memory>

class CMainDlg;

class CBuildingScreen {
public:
    virtual ~CBuildingScreen() = default;
    virtual void Load(CMainDlg* mainDlg) = 0;
    virtual void Run() = 0;
    virtual void Unload() = 0;
};

class CStandInScreen : public CBuildingScreen {
public:
    void Load(CMainDlg* mainDlg) override { m_pMainDlg = mainDlg; }
    void Run() override { ++m_nRuns; }
    void Unload() override {}

    CMainDlg* m_pMainDlg = nullptr;
    int32_t m_nRuns = 0;
};

class CServiceShop;  // screens/town/service_shop.h
class CGoodsShop;  // screens/town/goods_shop.h
class CCardShop;  // screens/town/card_shop.h
class CTheatreScreen;  // screens/town/theatre_screen.h
class CTalentHouseScreen;  // screens/town/talent_house.h
class CDiceHouseScreen;  // screens/town/dice_house.h
class CPigRaceScreen;  // screens/town/pig_race.h
class CRanchCampScreen;  // screens/town/ranch_camp.h

// Which of the eight exist: bits 1, 2, 4, ... 128 in the order above.
extern uint8_t g_buildingScreenGuards;
extern std::unique_ptr<CServiceShop> g_serviceShop;
extern std::unique_ptr<CGoodsShop> g_goodsShop;
extern std::unique_ptr<CCardShop> g_cardShop;
extern std::unique_ptr<CTheatreScreen> g_theatreScreen;
extern std::unique_ptr<CTalentHouseScreen> g_talentHouseScreen;
extern std::unique_ptr<CDiceHouseScreen> g_diceHouseScreen;
extern std::unique_ptr<CPigRaceScreen> g_pigRaceScreen;
extern std::unique_ptr<CRanchCampScreen> g_ranchCampScreen;

// The building screen of a place sub-kind (venue kinds only for a special
// field), built on first use; null for a sub-kind without one.
CBuildingScreen* GetBuildingScreen(uint32_t subKind, bool specialField);
// Destroys the ones that exist; the program calls it before it releases the
// sound and the surface they use.
void FreeBuildingScreens();
