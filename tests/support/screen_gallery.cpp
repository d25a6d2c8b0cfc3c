// The screen gallery: plays a few rounds of a free game among computers on
// each free stage of the sample data set, then opens the game's screens over
// that running game as a person at this machine would, and writes one PNG a
// screen and an index page into a folder (build/test-output/gallery by
// default). It fails when a screen could not be captured, or when any screen
// printed a conversion that had no value ("%d" left unfilled on screen).
//
//   zov_gallery [--out DIR] [--rounds R]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/credits_screen.h"
#include "app/lord_screens.h"
#include "app/main_dlg.h"
#include "app/records_screen.h"
#include "app/system_menu.h"
#include "app/title_screen.h"
#include "base/big5.h"
#include "base/format.h"
#include "battle/fight_engine.h"
#include "engine/frame.h"
#include "engine/options.h"
#include "engine/surface.h"
#include "game/game.h"
#include "game/save_load_screen.h"
#include "net/net_screens.h"
#include "net/net_session.h"
#include "platform/headless/headless.h"
#include "screens/manage/city_affairs_screen.h"
#include "screens/manage/licence_screen.h"
#include "screens/manage/score_screen.h"
#include "screens/manage/warrior_info_names.h"
#include "screens/manage/warrior_info_screen.h"
#include "screens/town/goods_shop.h"
#include "screens/town/service_shop.h"
#include "screens/town/shop_panels.h"
#include "screens/town/warrior_meet_screen.h"
#include "screens/town/dice_house.h"
#include "screens/town/pig_race.h"
#include "screens/town/ranch_camp.h"
#include "screens/town/talent_house.h"
#include "screens/town/card_album.h"
#include "screens/town/card_shop.h"
#include "screens/town/use_card_screen.h"
#include "screens/town/special_road_screen.h"
#include "screens/town/talk_screen.h"
#include "screens/town/theatre_screen.h"
#include "tests/support/game_driver.h"
#include "tests/support/screen_driver.h"
#include "tests/support/temp_dir.h"

namespace hl = plat::headless;

namespace {

struct Shot {
    std::string file;
    std::string title;
    uint64_t unfilled = 0;  // conversions without a value while it was open
    bool captured = false;
};

std::filesystem::path g_out;
std::vector<Shot> g_shots;
CGame* g_game = nullptr;  // the running game, whose board stands behind its screens

// Opens a screen by `run` (which returns when the screen ends), writes the
// frame presented `frames` frames later and ends the screen with the quit
// flag. `script` may queue input before the screen opens.
void Capture(const std::string& file, const std::string& title, const std::function<void()>& run,
             int32_t frames = 30, const std::function<void()>& script = {})
{
    Shot shot{file + ".png", title};
    ResetFormatMissingArguments();
    auto captured = std::make_shared<bool>(false);
    auto open = std::make_shared<bool>(true);
    const std::string path = (g_out / shot.file).string();
    hl::AtFrame(hl::FrameCount() + uint64_t(frames), [path, captured, open] {
        if (!*open)
            return;  // the screen ended by itself before
        *captured = hl::WriteLastFramePng(path);
        g_quitFlag = 1;
    });
    if (script)
        script();
    // The board behind the screen, as where the game opens it.
    if (g_game) {
        g_game->DrawFrame(g_surface.Info());
        EndFrame();
    }
    run();
    *open = false;
    // A screen that ended by itself before its frame is reported as not captured.
    g_quitFlag = 0;
    shot.captured = *captured;
    shot.unfilled = FormatMissingArguments();
    std::printf("%-28s %s%s\n", shot.file.c_str(), shot.captured ? "captured" : "NOT CAPTURED",
                shot.unfilled ? (" unfilled conversions: " + std::to_string(shot.unfilled)).c_str() : "");
    g_shots.push_back(shot);
}

// Moves the mouse to a widget of a screen once the screen is up, a few frames from now.
void PointAt(CMenuScreen& screen, Tag widget, uint64_t after = 3)
{
    hl::AtFrame(hl::FrameCount() + after, [&screen, widget] {
        int32_t x = 0, y = 0;
        if (screen_driver::HitPoint(screen, widget, x, y))
            hl::MouseMove(x, y);
    });
}

void MoveMouseLater(int32_t x, int32_t y, uint64_t after = 3)
{
    hl::AtFrame(hl::FrameCount() + after, [x, y] { hl::MouseMove(x, y); });
}

// A neutral place for the mouse: over the board, away from its edges and panels.
constexpr int32_t kRestX = 400, kRestY = 330;

// A screen loaded, run and closed (or unloaded: the member `End`).
template <class Screen, auto End = &Screen::Close>
std::function<void()> Opened(CMainDlg& dlg)
{
    return [&dlg] {
        Screen screen;
        screen.Load(&dlg);
        screen.Run();
        (screen.*End)();
    };
}

// The current player becomes the person at this machine.
void MakeCurrentPlayerLocal(CGame& game)
{
    for (int32_t i = 0; i < kMaxPlayers; ++i)
        if (game.m_players[i].m_control == kControlLocal)
            game.m_players[i].m_control = kControlComputer;
    game.m_nLocalPlayer = game.m_nCurrentPlayer;
    if (CPlayer* player = game.GetCurrentPlayer())
        player->m_control = kControlLocal;
    g_inputController = kControlLocal;
}

// The mouse resting on the middle cell of a place, the board centred on it.
void TipOver(CGame& game, const Place& place, const std::string& file, const std::string& title)
{
    const MapPoint centre = CellToMapPoint(place.x, place.y);
    g_board.CenterOn(centre.x, centre.y);
    const ScreenPoint at = g_board.MapToViewPoint(centre.x, centre.y);
    Capture(file, title, [&game] { game.RunPlayerTurn(); }, 60, [at] { MoveMouseLater(at.x, at.y); });
}

// The board's own screens, by stage.
void BoardScreens(CGame& game, const std::string& stage)
{
    CMainDlg& dlg = *game.m_pMainDlg;
    const auto turn = [&game] { game.RunPlayerTurn(); };
    Capture(stage + "_board", stage + ": the board at a person's turn", turn, 20,
            [] { MoveMouseLater(kRestX, kRestY); });
    Capture(stage + "_die", stage + ": pointing at the first die", turn, 20,
            [&game] { PointAt(game.m_choicePanel.m_screen, HandSlotTag(0)); });
    Capture(stage + "_card", stage + ": pointing at the first gold card", turn, 20,
            [&game] { PointAt(game.m_choicePanel.m_screen, HandSlotTag(2)); });
    // A lock clicked, the mouse gone from it.
    if (CPlayer* player = game.GetCurrentPlayer()) {
        for (int32_t k = 0; k < kGoldCardSlots; ++k) {
            if (!player->m_goldCards[k].m_present)
                continue;
            const uint8_t locked = player->m_goldCards[k].m_locked;
            Capture(stage + "_lock", stage + ": a card's lock clicked", turn, 40, [k] {
                screen_driver::ClickWidget(CardLockTag(k));
                MoveMouseLater(kRestX, kRestY, 30);
            });
            player->m_goldCards[k].m_locked = locked;
            break;
        }
    }
    Capture(stage + "_tip", stage + ": the mouse resting on the board at (200, 290)", turn, 60,
            [] { MoveMouseLater(200, 290); });
    game.m_smallMap.m_bShown = 1;
    Capture(stage + "_small_map", stage + ": the small map", turn, 20, [] { MoveMouseLater(kRestX, kRestY); });
    game.m_smallMap.m_bShown = 0;
    // The tip of one place of every kind and road service the board has.
    std::vector<Tag> seen;
    for (const Place& place : g_places) {
        const Tag kind = place.kind == kPlaceFieldRoad || place.kind == kPlaceSpecialRoad ? place.subKind : place.kind;
        if (std::find(seen.begin(), seen.end(), kind) != seen.end() || stage != "stage0")
            continue;
        seen.push_back(kind);
        TipOver(game, place, stage + "_tip" + std::to_string(seen.size()),
                stage + ": the tip of " + big5::ToUtf8(TagToString(kind)) + " " +
                    big5::ToUtf8(PlaceName(place)));
    }
    Capture(stage + "_score", stage + ": the score screen", [&dlg] {
        CScoreScreen score;
        score.Open(&dlg);
        score.Run();
    });
    Capture(stage + "_victory", stage + ": the victory conditions", [&dlg] {
        CVictoryConditionScreen victory;
        victory.Init(&dlg);
        victory.Run();
    });
}

// The current player's piece stands on a place for the length of `run`.
void OnPlace(CGame& game, const Place& place, const std::function<void()>& run)
{
    BoardPiece* piece = g_board.FindPiece(game.m_nCurrentPlayer);
    if (!piece)
        return;
    const int32_t x = piece->mapX, y = piece->mapY;
    g_board.PlacePieceAt(*piece, place.x, place.y);
    run();
    piece->mapX = x;
    piece->mapY = y;
}

void CityAffairs(CGame& game, const Place& city, const std::string& file, const std::string& title)
{
    CMainDlg& dlg = *game.m_pMainDlg;
    OnPlace(game, city, [&] {
        Capture(file, title, [&dlg] {
            CCityAffairsScreen affairs;
            affairs.Init(&dlg);
            affairs.Run();
            affairs.Free();
        });
    });
}

// The first place of a sub-kind on the board; none when the map has none.
Place* FirstPlaceOf(Tag subKind)
{
    for (Place& place : g_places)
        if (Tag(place.subKind) == subKind)
            return &place;
    return nullptr;
}

// A shop of `subKind` made the current lord's for the length of `run`, his
// piece on it.
void InOwnPlace(CGame& game, Tag subKind, const std::function<void()>& run)
{
    Place* place = FirstPlaceOf(subKind);
    const CPlayer* player = game.GetCurrentPlayer();
    if (!place || !player || !player->m_pLord)
        return;
    const Place kept = *place;
    place->ownerCode = player->m_pLord->m_nId + 1;
    OnPlace(game, *place, run);
    *place = kept;
}

// The shops, the keeper panel, the information panel and a meeting, over the
// first stage's game. The greeting is past by frame 150 at message speed 2.
void ShopScreens(CGame& game)
{
    CMainDlg& dlg = *game.m_pMainDlg;
    const int32_t speed = g_settings.messageSpeed;
    g_settings.messageSpeed = 2;
    InOwnPlace(game, "武器"_tag, [&] {
        const auto shop = std::make_shared<CGoodsShop>();
        Capture("goods_shop", "a goods shop (his own weapon shop), the first shelf item carried over the list",
                [&dlg, shop] {
                    shop->Load(&dlg);
                    shop->Run();
                    shop->Unload();
                },
                300, [shop] {
                    hl::AtFrame(hl::FrameCount() + 240,
                                [shop] { screen_driver::ClickWidget("位00"_tag, 1, &shop->m_listScreen); });
                    MoveMouseLater(300, 150, 270);
                });
        Capture("goods_shop_keeper", "the keeper panel's 任命: the lord's free warriors to choose from",
                Opened<CGoodsShop, &CGoodsShop::Unload>(dlg), 220,
                [] { hl::AtFrame(hl::FrameCount() + 150, [] { screen_driver::ClickWidget("店長"_tag); }); });
    });
    InOwnPlace(game, "校場"_tag, [&] {
        Capture("service_shop", "a service shop (his own drill ground)", Opened<CServiceShop, &CServiceShop::Unload>(dlg), 200,
                [] { MoveMouseLater(kRestX, kRestY, 150); });
    });
    InOwnPlace(game, "賭場"_tag, [&] {
        Capture("info_panel", "a venue's information panel", [&dlg, &game] {
            CShopInfoScreen panel;
            panel.Load(&dlg);
            while (!g_quitFlag) {
                game.DrawFrame(g_surface.Info());
                panel.Draw(g_surface.Info());
                EndFrame();
                PumpFrameMessage(&dlg);
                panel.Run();
            }
            panel.Unload();
        });
    });
    // A meeting with the first lordless warrior, once as it opens and once
    // with him chosen ("聘請").
    CWarrior* volunteer = nullptr;
    for (CWarrior& w : g_warriors)
        if (w.m_nId >= 8 && w.m_nOwner == -1 && w.m_bAvailable == 1) {
            volunteer = &w;
            break;
        }
    CPlayer* player = game.GetCurrentPlayer();
    if (volunteer && player) {
        const int32_t silver = player->m_nSilver;
        player->m_nSilver = std::max(silver, 5000);
        for (const bool hire : {false, true}) {
            Capture(hire ? "meeting_hire" : "meeting",
                    hire ? "a meeting, the warrior chosen by 聘請" : "a warrior meeting at a building",
                    [&dlg, volunteer] {
                        CWarriorMeetScreen meeting;
                        meeting.Load(&dlg, volunteer, 0, nullptr);
                        meeting.Run(0);
                        meeting.Unload();
                    },
                    60, [hire] {
                        if (hire)
                            hl::AtFrame(hl::FrameCount() + 20, [] { screen_driver::ClickWidget("聘請"_tag); });
                        MoveMouseLater(kRestX, 560, 40);
                    });
        }
        volunteer->m_nOwner = -1;
        player->m_nSilver = silver;
    }
    g_settings.messageSpeed = speed;
}

// A venue visited: loaded, run and unloaded.
template <class Screen>
std::function<void()> Visited(CMainDlg& dlg)
{
    return [&dlg] {
        Screen screen;
        screen.Load(&dlg);
        screen.Run();
        screen.Unload();
    };
}

// The venues of the board, each with the lord standing on one.
void VenueScreens(CGame& game)
{
    CMainDlg& dlg = *game.m_pMainDlg;
    const auto on = [&game](Tag subKind, const std::function<void()>& run) {
        for (const Place& place : g_places)
            if (place.kind == kPlaceSpecialField && place.subKind == subKind) {
                OnPlace(game, place, run);
                return;
            }
    };
    on("賭場"_tag, [&] {
        Capture("venue_dice", "the dice house: three chips on 三點 and one on 單號", Visited<CDiceHouseScreen>(dlg), 150,
                [] {
                    // After the opening transition.
                    hl::AtFrame(hl::FrameCount() + 40, [] {
                        for (int32_t i = 0; i < 3; ++i)
                            screen_driver::ClickWidget("三點"_tag);
                        screen_driver::ClickWidget("單號"_tag);
                        MoveMouseLater(kRestX, 200, 60);
                    });
                });
    });
    on("賽豬"_tag, [&] {
        Capture("venue_race", "the pig race: two tickets on runner 二號, the pointer over 四號",
                Visited<CPigRaceScreen>(dlg), 150, [] {
                    hl::AtFrame(hl::FrameCount() + 40, [] {
                        screen_driver::ClickWidget("二號"_tag);
                        screen_driver::ClickWidget("二號"_tag);
                        screen_driver::ScrollWidget("四號"_tag, 0);
                    });
                });
    });
    on("農牧"_tag, [&] { Capture("venue_ranch", "the ranch", Visited<CRanchCampScreen>(dlg), 120); });
    on("傭兵"_tag, [&] { Capture("venue_camp", "the mercenary camp", Visited<CRanchCampScreen>(dlg), 120); });
    on("才人"_tag, [&] {
        Capture("venue_talent", "the talent house, the first warrior chosen", Visited<CTalentHouseScreen>(dlg), 250,
                [] { hl::AtFrame(hl::FrameCount() + 200, [] { screen_driver::ClickWidget("聘請"_tag); }); });
    });
}

// Screens shown once, over the first stage's game.
void OtherScreens(CGame& game)
{
    CMainDlg& dlg = *game.m_pMainDlg;
    CPlayer* player = game.GetCurrentPlayer();
    // No place tip left open from the board's screens.
    game.m_boardOverview.m_bShown = 0;
    hl::SetCursor(kRestX, kRestY);
    const int32_t lordId = player && player->m_pLord ? player->m_pLord->m_nId : 0;

    // The warrior list of every warrior, each page, then turned two notches
    // of the wheel over its rows.
    const auto warriors = [&game] { game.ChooseWarriorOfLordOrCancel(kEveryWarriorKey, kListIdle, -1); };
    for (int32_t page = 0; page < warrior_info::kPageCount; ++page) {
        Capture("warriors_page" + std::to_string(page), "the warrior list, page " + std::to_string(page + 1), warriors,
                90, [page] {
                    hl::AtFrame(hl::FrameCount() + 40, [page] {
                        if (page > 0)
                            screen_driver::ClickWidget(warrior_info::kPageTabs[page]);
                    });
                    MoveMouseLater(kRestX, 560, 70);
                });
    }
    for (const auto& [file, at] : {std::pair{"warriors_wheel_rows", 300}, std::pair{"warriors_wheel_bar", 760}}) {
        const int32_t x = at;  // a copy the lambdas can capture
        Capture(file, std::string("the warrior list, the wheel turned twice towards the user over its ") +
                          (x < 700 ? "rows" : "scroll bar"),
                warriors, 70, [x] {
                    for (uint64_t notch = 0; notch < 2; ++notch)
                        hl::AtFrame(hl::FrameCount() + 40 + 4 * notch, [x] {
                            hl::MouseMove(x, 250);
                            hl::MouseWheel(x, 250, -120);
                        });
                });
    }
    Capture("warriors_blank", "the lord's idle warriors, the mouse resting on a blank row", [&game, lordId] {
        game.ChooseWarriorOfLordOrCancel(lordId, kListIdle, -1);
    }, 140, [] { MoveMouseLater(420, 330, 40); });
    // The holdings screen on each working list and each page of the rankings.
    const auto holdings = [&game] { game.RunHoldingsScreen(); };
    const std::pair<const char*, std::vector<Tag>> holdingViews[] = {
        {"holdings", {}},
        {"holdings_cards", {"卡片"_tag}},
        {"holdings_licences", {"許可"_tag}},
        {"holdings_dismissal", {"解聘"_tag}},
        {"holdings_values_basic", {"城池"_tag}},
        {"holdings_values_values", {"城池"_tag, "價值"_tag}},
        {"holdings_values_shops", {"城池"_tag, "商店"_tag}},
    };
    for (const auto& view : holdingViews) {
        const auto& [file, clicks] = view;
        std::string title = "the holdings screen (the lord's name in his panel)";
        for (Tag click : clicks)
            title += ", " + big5::ToUtf8(TagToString(click));
        Capture(file, title, holdings, 130, [clicks = view.second] {
            for (size_t i = 0; i < clicks.size(); ++i)
                hl::AtFrame(hl::FrameCount() + 40 + 20 * i, [tab = clicks[i]] { screen_driver::ClickWidget(tab); });
            MoveMouseLater(kRestX, 20, 40 + 20 * clicks.size() + 10);
        });
    }

    Capture("licences", "the licence screen (a field road's licence office)", [&dlg] {
        CLicenceScreen screen;
        screen.Init(&dlg);
        screen.Run();
        screen.FreeScreenMenu();
    });

    // A city of the current lord, and another lord's city as it stood before
    // anybody took it: nobody's, without governor and officers.
    Place* own = nullptr;
    Place* other = nullptr;
    for (Place& place : g_places) {
        if (place.kind != kPlaceCity)
            continue;
        if (!own && place.ownerCode == lordId + 1)
            own = &place;
        if (!other && place.ownerCode != lordId + 1)
            other = &place;
    }
    if (own)
        CityAffairs(game, *own, "city_affairs_own", "a city's affairs: one of the lord's cities");
    if (other) {
        const Place kept = *other;
        other->ownerCode = 0;
        other->keeper = other->officer1 = other->officer2 = -1;
        CityAffairs(game, *other, "city_affairs_ungoverned", "a city's affairs: a city of nobody without governor");
        *other = kept;
    }

    // A duel and an army battle between a warrior of this lord and one of the next player's.
    const auto fighterOf = [](const CPlayer& side) {
        for (int32_t id = 8; id < kWarriorCount && side.m_pLord; ++id)
            if (g_warriors[id].m_nOwner == side.m_pLord->m_nId)
                return id;
        return -1;
    };
    const int32_t left = player ? fighterOf(*player) : -1;
    const int32_t right = fighterOf(game.m_players[(game.m_nCurrentPlayer + 1) % game.m_nPlayerCount]);
    if (left >= 0 && right >= 0) {
        for (const bool army : {false, true}) {
            Capture(army ? "army_battle" : "duel", army ? "an army battle" : "a duel", [&dlg, left, right, army] {
                int32_t troops[2] = {3000, 2000};
                CFightEngine fight;
                fight.Setup(&dlg, left, right, army ? &troops[0] : nullptr, army ? &troops[1] : nullptr, army ? 1 : 0,
                            army ? 2 : 0, 1);
                fight.Run();
                fight.ReleaseBattle();
            }, 120);
        }
    }

    Capture("system_menu", "the system menu", [&dlg] {
        CSystemMenu menu;
        menu.Load(&dlg);
        menu.Run();
        menu.Unload();
    });
    Capture("credits", "the credits, from the system menu", [&dlg] {
        CSystemMenu menu;
        menu.Load(&dlg);
        menu.Run();
        menu.Unload();
    }, 260, [] { hl::AtFrame(hl::FrameCount() + 60, [] { screen_driver::ClickWidget("製作"_tag); }); });
    // Two saved games to list.
    for (const char* file : {"save\\save00.dat", "save\\save02.dat"}) {
        CSaveLoadScreen writer;
        writer.Open(&dlg);
        writer.WriteSaveFile(file);
        writer.Close();
    }
    for (int32_t mode : {1, 0}) {
        Capture(mode ? "save" : "load", mode ? "the save screen" : "the load screen", [&dlg, mode] {
            CSaveLoadScreen saves;
            saves.Open(&dlg);
            saves.Run(mode);
            saves.Close();
        });
    }
    Capture("records", "the records", Opened<CRecordsScreen>(dlg), 120);
    ShopScreens(game);

    // A card shop of the board, the mouse on the first card of the hand; and
    // the card album of the system menu.
    const auto cardShop = std::find_if(g_places.begin(), g_places.end(),
                                       [](const Place& place) { return place.subKind == "卡片"_tag; });
    if (cardShop != g_places.end())
        OnPlace(game, *cardShop, [&dlg] {
            Capture("card_shop", "the card shop: its shelf, the hand (the mouse on the first card) and the keeper",
                    [&dlg] {
                        CCardShop shop;
                        shop.Load(&dlg);
                        shop.Run();
                        shop.Unload();
                    },
                    240, [] { MoveMouseLater(46, 440, 200); });
        });
    Capture("card_album", "the card album, from the system menu", [&dlg] {
        CCardAlbum album;
        album.Load(&dlg);
        album.Run();
        album.Unload();
    });

    // The stratagem cards where the lord stands, the mouse on the first he
    // can play; then a card's show, its message up after the animation.
    MakeCurrentPlayerLocal(game);
    Capture("use_card", "the stratagem cards (those not playable here greyed), the mouse on a playable one",
            [&game, &dlg] {
                CUseCardScreen cards;
                cards.m_pGame = &game;
                cards.ChooseTarget(&dlg);
                for (int32_t s = 0; s < kHandStratagemSlots; ++s) {
                    int32_t x = 0, y = 0;
                    if (cards.m_playable[s] && screen_driver::HitPoint(cards.m_screen, StratagemSlotWidget(s), x, y)) {
                        hl::MouseMove(x, y);
                        break;
                    }
                }
                cards.Run();
                cards.Unload();
            });
    Capture("use_card_effect", "a stratagem's show (瘟疫蔓延): its message after the animation", [&game, &dlg] {
        CUseCardScreen cards;
        cards.m_pGame = &game;
        cards.ChooseTarget(&dlg);
        cards.PlayEffect(game.StratagemKey(5), game.GetCurrentPlayer(), 1999, "");
        cards.Unload();
    }, 40);

    // A special road's event, waiting for the person's answer or the wait's
    // end, then the lord's line in its balloon.
    for (Place& place : g_places) {
        if (place.kind != kPlaceSpecialRoad || place.subKind != "命運"_tag)
            continue;
        MakeCurrentPlayerLocal(game);
        OnPlace(game, place, [&game, &dlg] {
            Capture("special_road_event", "a special road's event (命運)", [&game, &dlg] {
                CSpecialRoadScreen road;
                road.m_pGame = &game;
                road.Load(&dlg);
                road.Run();
                road.Unload();
            }, 40);
            Capture("talk_balloon", "a lord's line in his balloon", [&game, &dlg] {
                CTalkScreen talk;
                talk.m_pGame = &game;
                talk.Show(&dlg, game.m_nCurrentPlayer, "被謀"_tag);
                // The balloon shows one frame without a key; this one more
                // presents it again, where the capture is taken.
                EndFrame();
            }, 2);
        });
        break;
    }

    // A show in the theatre and a hunt, their result up after the lord has walked in.
    for (Place& place : g_places) {
        if (place.kind != kPlaceSpecialField || (place.subKind != "戲臺"_tag && place.subKind != "狩獵"_tag))
            continue;
        MakeCurrentPlayerLocal(game);
        const bool theatre = place.subKind == "戲臺"_tag;
        OnPlace(game, place, [&game, &dlg, theatre] {
            Capture(theatre ? "theatre_show" : "hunting_show",
                    theatre ? "the theatre: a show's result" : "the hunting ground: a hunt's result", [&game, &dlg] {
                        // The stage as a show's result stands, the lord walked in.
                        CTheatreScreen stage;
                        stage.m_pGame = &game;
                        stage.Load(&dlg);
                        stage.m_figure.m_nX = 250;
                        stage.m_figure.m_nY = 390;
                        const CPlayer* player = game.GetCurrentPlayer();
                        const std::string name = player && player->m_pLord ? player->m_pLord->m_strName : "";
                        stage.DrawOwnerText(2, &name, 25);
                        while (!g_quitFlag) {
                            stage.DrawScene();
                            EndFrame();
                        }
                        stage.Unload();
                    }, 10);
        });
    }
}

// Front-end screens, outside a game.
void FrontEndScreens(CMainDlg& dlg)
{
    Capture("title", "the title", [&dlg] {
        CTitleScreen title;
        title.Load(&dlg);
        title.Run();
    }, 200);
    Capture("story_lord", "the story's lord choice", Opened<CStoryLordScreen>(dlg), 60);
    Capture("free_lord", "the free game's lord, stage and mission choice", Opened<CSelectLordScreen>(dlg), 60);
    Capture("net_protocol", "the network game's protocol choice", [&dlg] {
        CNetProtocolScreen screen;
        screen.Load(&dlg);
        screen.Run();
        screen.Unload();
    });
    Capture("net_connect", "the network game's connection screen (TCP/IP)", [&dlg] {
        CNetConnectScreen screen;
        screen.Load(&dlg);
        screen.Run();
        screen.Unload();
        g_netSession.Close();  // its search made a session object: the games here are single-player
    });
    Capture("net_lobby", "the network lobby on a joiner, two lords held", [&dlg] {
        dlg.m_bHost = 0;
        CNetLordScreen lobby;
        lobby.Load(&dlg);
        g_netSync.m_players = {{std::string("主機"_b5), 2, 1, 0, "192.168.0.2"},
                               {std::string("客人"_b5), 5, 2, 1, "192.168.0.7"}};
        lobby.Run();
        lobby.Close();
        g_netSync.Clear();
    }, 60);
    // The connection screens leave a session open: the later stages are games on this machine.
    g_netSession.Close();
}

void WriteIndex()
{
    std::ofstream index(g_out / "index.html", std::ios::trunc);
    index << "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Screen gallery</title></head><body>\n"
          << "<h1>Screen gallery</h1>\n";
    for (const Shot& shot : g_shots) {
        index << "<h2>" << shot.title << "</h2>\n";
        if (shot.unfilled)
            index << "<p><b>" << shot.unfilled << " conversions without a value</b></p>\n";
        if (shot.captured)
            index << "<p><img src=\"" << shot.file << "\" width=\"800\" height=\"600\"></p>\n";
        else
            index << "<p><b>not captured</b></p>\n";
    }
    index << "</body></html>\n";
}

}  // namespace

int main(int argc, char** argv)
{
    g_out = std::filesystem::current_path() / "test-output" / "gallery";
    int32_t rounds = 3;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--out")
            g_out = argv[i + 1];
        else if (flag == "--rounds")
            rounds = std::atoi(argv[i + 1]);
    }
    std::error_code error;
    std::filesystem::create_directories(g_out, error);
    g_out = std::filesystem::absolute(g_out);

    TempDataDir data;
    std::string failed;
    if (!game_driver::WriteSampleData(data.Path(), &failed)) {
        std::fprintf(stderr, "the sample data set could not be written: %s\n", failed.c_str());
        return 1;
    }

    const char* const stages[] = {"stage0", "stage1", "stage2", "stage3", "stage4", "stage5"};
    for (int32_t stage = 0; stage < 6; ++stage) {
        game_driver::Options options;
        options.seed = 7;
        options.rounds = rounds;
        options.stage = stage;
        options.data = data.Path();
        options.atEnd = [stage, &stages](CGame& game) {
            // The driver's own frame script ends here; the screens run on a fresh one.
            hl::Reset();
            hl::SetCursor(kRestX, kRestY);
            g_quitFlag = 0;
            MakeCurrentPlayerLocal(game);
            // The free game's texts, as its lord screen hands them to the main dialog.
            LoadStageDescriptions(game.m_pMainDlg->m_stageTexts);
            if (stage == 0)
                FrontEndScreens(*game.m_pMainDlg);
            g_game = &game;
            BoardScreens(game, stages[stage]);
            if (stage == 0)
                OtherScreens(game);
            if (stage == 0)
                VenueScreens(game);
            g_game = nullptr;
        };
        game_driver::PlayFreeGame(options);
    }
    WriteIndex();

    int status = 0;
    for (const Shot& shot : g_shots) {
        if (!shot.captured || shot.unfilled) {
            std::fprintf(stderr, "%s: %s\n", shot.file.c_str(),
                         shot.captured ? "printed conversions without a value" : "not captured");
            status = 1;
        }
    }
    std::printf("%zu screens in %s\n", g_shots.size(), (g_out / "index.html").string().c_str());
    return status;
}
