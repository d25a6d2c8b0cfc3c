/*
 * Builds the screens around the end of a stage (saving, records, score chart, victory conditions)
 * and the pictures, animations and texts of the defeat scenes and the ending, then writes them
 * under one root folder. Each screen is put together by its own function as sprites, widgets and
 * labels that refer to each other by tag, and the entry point at the end writes the results. The
 * helpers share no changing state, so the screens can be built in any order once the font is
 * loaded. Writes go on after a failure, and the returned flag tells whether all of them succeeded.
 */
#include "content/sample_stage_end.h"

#include <tuple>

#include "base/big5.h"
#include "content/raster_paint.h"
#include "content/animation_writer.h"
#include "content/menu_writer.h"
#include "content/sample_files.h"
#include "content/sample_stages.h"
#include "content/sprite_writer.h"
#include "content/sample_widgets.h"
#include "content/script_writer.h"
#include "engine/menu_screen.h"
#include "engine/surface.h"

namespace content {

namespace {

constexpr uint16_t kInk = RGBTo565(60, 34, 14);
constexpr uint16_t kWhite = RGBTo565(255, 255, 255);

// Labels pushed straight into a menu and text cells of a script need this conversion when they
// hold Chinese; pure ASCII style prefixes are added without it.
std::string B5(std::string_view utf8) { return big5::FromUtf8(utf8); }
// Row r's toggle and label: 項00 .. 項06.
Tag RowTag(int32_t r)
{
    // The tag's last character sits in its top byte, so that byte is cleared and replaced: r = 3
    // turns 項00 into 項03. One digit is all that fits, so r must be 0 to 9.
    return ("項00"_tag & 0x00FFFFFF) | (Tag('0' + r) << 24);
}

Canvas Panel(int32_t width, int32_t height)
{
    Canvas c(width, height);
    VerticalGradient(c, 0, 0, width, height, RGBTo565(234, 214, 166), RGBTo565(200, 170, 120));
    Frame(c, 0, 0, width, height, 3, RGBTo565(120, 80, 40));
    return c;
}

// A screen on a panel at (x, y) as picture `id`, its title centred at the top.
MenuFileData TitledPanel(const UnifontGlyphs& font, Tag id, int32_t x, int32_t y, int32_t width, int32_t height,
                         std::string_view title, int32_t titleY = 10)
{
    // The title is painted into the panel itself and is not a label, so the screen cannot change
    // it later.
    Canvas panel = Panel(width, height);
    CentredText(panel, font, width / 2, titleY, title, 24, kInk);
    return MenuOnBackground(panel.ToSprite(id, x, y));
}

MenuFileData SaveScreen(const UnifontGlyphs& font)
{
    // The panel's title is the mode mark of the screen's mode, below.
    MenuFileData menu = TitledPanel(font, "sv00"_tag, 120, 80, 560, 420, "", 12);

    // Seven rows that toggle, with their texts.
    constexpr Tag kRowBase = "srow"_tag;
    // The block has the same size as the two row pictures below, 480 by 26; resize all three
    // together.
    menu.sprites.push_back(SolidBlock(480, 26).ToSprite(kRowBase));
    Canvas off(480, 26);
    off.Rect(0, 0, 480, 26, RGBTo565(200, 170, 120), 12);
    Canvas on(480, 26);
    on.Rect(0, 0, 480, 26, RGBTo565(200, 60, 40), 20);
    menu.sprites.push_back(off.ToSprite("sro0"_tag));
    menu.sprites.push_back(on.ToSprite("sro1"_tag));
    for (int32_t r = 0; r < 7; ++r) {
        const int32_t y = 146 + 30 * r;
        // The four pictures are indexed by widget state, and the last one is for disabled. A
        // disabled row therefore looks like one that is off, and the two states between share the
        // red picture.
        menu.widgets.push_back(
            MakeMenuWidget(RowTag(r), kWidgetToggle, 140, y, kRowBase, {"sro0"_tag, "sro1"_tag, "sro1"_tag, "sro0"_tag}));
        // The label carries the same tag as its toggle and sits 5 pixels below the row's top, so
        // both formulas must keep the step of 30. The screen has to supply eight values: a number,
        // two strings, three numbers split by slashes and two split by a colon, the last padded to
        // two digits.
        menu.labels.push_back({RowTag(r), 0, 1,
                               "~font c002~~tpos 220," + std::to_string(151 + 30 * r) +
                                   "~~frgb 255,255,0~~srgb 1,1,1~%2i~frgb 60,34,14~~srgb 250,236,200~  %s  %s  "
                                   "%i/%i/%i %i:%02i"});
    }
    // The scroll bar keeps the top row within 0..92; the arrows above and
    // below it turn a page of seven rows (the last page ends with the
    // automatic save's slot).
    constexpr Tag kBarBase = "sbar"_tag;
    menu.sprites.push_back(SolidBlock(20, 200).ToSprite(kBarBase));
    Canvas thumb(20, 20);
    thumb.Rect(0, 0, 20, 20, RGBTo565(120, 80, 40));
    menu.sprites.push_back(thumb.ToSprite("sthm"_tag));
    MenuWidget bar = MakeMenuWidget("捲軸"_tag, kWidgetVerticalBar, 640, 170, kBarBase, {"sthm"_tag, "sthm"_tag, "sthm"_tag, "sthm"_tag});
    // The range counts positions, so 93 allows 0 to 92. At 92 the seven rows show entries 92 to
    // 98.
    bar.range = 93;
    menu.widgets.push_back(bar);
    // This label holds a script and no text. Its blocks are named after the two arrow buttons and
    // its entries after the bar, so these tags must match the widgets' tags. The step of 7 is the
    // number of rows.
    menu.labels.push_back({1, 0, 1,
                           ScriptBlock("捲上"_tag, {ScriptEntry('R', "捲軸"_tag, -7)}) +
                               ScriptBlock("捲下"_tag, {ScriptEntry('R', "捲軸"_tag, 7)})});

    constexpr Tag kButtonBase = "sbtn"_tag;
    menu.sprites.push_back(SolidBlock(80, 30).ToSprite(kButtonBase));
    // The letter and index given here are repeated in the PushButton calls below, which is how
    // each button finds its own pictures.
    AddButtonPictures(menu.sprites, font, 'v', 0, 80, 30, "確定", 16);
    AddButtonPictures(menu.sprites, font, 'v', 1, 80, 30, "▲", 16);
    AddButtonPictures(menu.sprites, font, 'v', 2, 80, 30, "▼", 16);
    menu.widgets.push_back(PushButton("確定"_tag, 580, 440, kButtonBase, 'v', 0));
    menu.widgets.push_back(PushButton("捲上"_tag, 620, 130, kButtonBase, 'v', 1));
    menu.widgets.push_back(PushButton("捲下"_tag, 620, 380, kButtonBase, 'v', 2));
    // The mode marks are the panel's title, "儲存進度" or "讀取進度": not
    // drawn while disabled, the same picture in every other state, and
    // without sounds, so that nothing invites a click.
    for (const auto& [name, caption, face] :
         {std::tuple{"儲存"_tag, "儲存進度", "smk0"_tag}, std::tuple{"讀取"_tag, "讀取進度", "smk1"_tag}}) {
        Canvas title(240, 32);
        CentredText(title, font, 120, 4, caption, 24, kInk);
        menu.sprites.push_back(title.ToSprite(face));
        // Both marks stand on the same spot, centred on the panel: 280 plus half of 240 is 400, as
        // is 120 plus half of 560. They start disabled, so the screen must enable the one it
        // wants.
        MenuWidget mark = MakeMenuWidget(name, kWidgetPush, 280, 88, face, {face, face, face, 0});
        mark.state = kWidgetDisabled;
        menu.widgets.push_back(mark);
    }
    return menu;
}

MenuFileData RecordsFrame(const UnifontGlyphs& font)
{
    MenuFileData menu = TitledPanel(font, "rc00"_tag, 80, 40, 640, 520, "排行榜");
    menu.sprites.push_back(SolidBlock(4, 4).ToSprite("rbas"_tag));
    // Ten places, BT00 to BT09, for the rows built by RecordsRow. The last starts at y 498 and its
    // row ends at 538, inside the panel's bottom edge at 560.
    for (int32_t k = 0; k < 10; ++k)
        menu.widgets.push_back(PlaceHolder(MakeTag('B', 'T', '0', uint8_t('0' + k)), 100, 84 + 46 * k, "rbas"_tag));
    return menu;
}

// One row as a screen of its own, to be set at the places of RecordsFrame. Its positions therefore
// count from the row's corner and not from the window's.
MenuFileData RecordsRow()
{
    MenuFileData menu;
    Canvas row(600, 40);
    row.Rect(0, 0, 600, 40, RGBTo565(250, 236, 200), 24);
    menu.sprites.push_back(row.ToSprite("rr00"_tag));
    menu.backgroundId = "rr00"_tag;
    menu.sprites.push_back(SolidBlock(4, 4).ToSprite("rrpo"_tag));
    // Seven values in the order in which DefaultRecords writes them: rank, name, score and four
    // counters.
    menu.labels.push_back({"紀錄"_tag, "rrpo"_tag, 0,
                           "~font c002~~frgb 60,34,14~~tpos 10,12~%2i. %s  %i  (%i %i %i %i)"});
    Canvas mark(60, 24);
    mark.Rect(0, 0, 60, 24, RGBTo565(200, 40, 30));
    menu.sprites.push_back(mark.ToSprite("rrmk"_tag));
    // The mark has no picture for the disabled state and starts in it, so a row shows it only
    // after the screen enables it.
    MenuWidget cleared = MakeMenuWidget("破關"_tag, kWidgetPush, 530, 8, "rrmk"_tag, {"rrmk"_tag, "rrmk"_tag, "rrmk"_tag, 0});
    cleared.state = kWidgetDisabled;
    menu.widgets.push_back(cleared);
    return menu;
}

// The score chart's frame "m104" (its place "參位") and its rows "m1041": the
// rows' screen brings its own panel, placed at "參位" between the lord panels
// and the bottom of the window. A row: the lord's portrait (90 high, standing
// on the bottom of "位0i"), his figures and his bar beside it.
constexpr int32_t kScoreWidth = 600;
constexpr int32_t kScoreRowTop = 44;
constexpr int32_t kScoreRowStep = 92;
// Comes to 418: the title strip of 44, four rows of 92 and a margin of 6. ScoreFrame puts the
// panel at y 70, so it ends at 488.
constexpr int32_t kScoreHeight = kScoreRowTop + 4 * kScoreRowStep + 6;

MenuFileData ScoreFrame(const UnifontGlyphs&)
{
    MenuFileData menu;
    menu.sprites.push_back(SolidBlock(4, 4).ToSprite("scba"_tag));
    menu.widgets.push_back(PlaceHolder("參位"_tag, (800 - kScoreWidth) / 2, 70, "scba"_tag));
    return menu;
}

MenuFileData ScoreRows(const UnifontGlyphs& font)
{
    MenuFileData menu;
    Canvas panel = Panel(kScoreWidth, kScoreHeight);
    CentredText(panel, font, kScoreWidth / 2, 10, "勢力比較", 24, kInk);
    // Each line lies in the gap of 2 pixels between two portraits. The first portrait covers y 44
    // to 134, the line is drawn at 134 and the next portrait starts at 136.
    for (int32_t i = 1; i < 4; ++i)
        panel.Rect(12, kScoreRowTop + kScoreRowStep * i - 2, kScoreWidth - 12, kScoreRowTop + kScoreRowStep * i - 1,
                   RGBTo565(170, 130, 80));
    menu.sprites.push_back(panel.ToSprite("sc00"_tag));
    menu.backgroundId = "sc00"_tag;
    Canvas bar(460, 14);
    VerticalGradient(bar, 0, 0, 460, 14, RGBTo565(240, 200, 60), RGBTo565(200, 80, 20));
    // This picture and the first row's bar place share the tag 分00. They do not clash because one
    // is a sprite and the other a widget.
    menu.sprites.push_back(bar.ToSprite("分00"_tag));
    menu.sprites.push_back(SolidBlock(4, 4).ToSprite("srba"_tag));
    menu.sprites.push_back(SolidBlock(72, 90).ToSprite("srpo"_tag));
    for (int32_t i = 0; i < 4; ++i) {
        const int32_t y = kScoreRowTop + kScoreRowStep * i;
        // The same top-byte replacement as in RowTag gives the row its three tags, so that row 2
        // has 分02, 位02 and 主02.
        const Tag bars = ("分00"_tag & 0x00FFFFFF) | (Tag('0' + i) << 24);
        const Tag portrait = ("位00"_tag & 0x00FFFFFF) | (Tag('0' + i) << 24);
        const Tag row = ("主00"_tag & 0x00FFFFFF) | (Tag('0' + i) << 24);
        // The bar picture is 460 wide, so from x 110 it reaches 570 at full length and stays
        // within the panel's 600. It lies below the text, which starts at y + 18.
        menu.widgets.push_back(PlaceHolder(bars, 110, y + 52, "srba"_tag));
        menu.widgets.push_back(PlaceHolder(portrait, 16, y, "srpo"_tag));
        menu.labels.push_back({row, 0, 0,
                               B5("~font c002~~frgb 60,34,14~~tpos 110," + std::to_string(y + 18) +
                                  "~%s  銀%i 兵%i 將%i 城%i 店%i  分數%i")});
    }
    return menu;
}

// The victory-conditions screen: a text per chapter and stage (what the
// story stage asks), and the free game's label "test", whose text the screen
// replaces with the chosen goal's (a text with its own font and colour), at
// its anchor.
MenuFileData VictoryScreen(const UnifontGlyphs& font)
{
    MenuFileData menu = TitledPanel(font, "vc00"_tag, 140, 180, 520, 200, "勝利條件");
    const std::string style = "~font c002~~frgb 60,34,14~~tpos 170,240~";
    // The tags count from 0 and the text from 1, so "wa23" reads chapter 3, stage 4. The 32 labels
    // share one position, so the screen should show one at a time. The goal depends on the stage
    // alone and repeats in each chapter.
    for (int32_t k = 0; k < 8; ++k)
        for (int32_t n = 0; n < 4; ++n)
            menu.labels.push_back({TagFromBytes("wa" + std::to_string(k) + std::to_string(n)), 0, 0,
                                   style + B5("第" + std::to_string(k + 1) + "章第" + std::to_string(n + 1) +
                                              "關\r\n" + StoryGoalText(n))});
    AddAnchoredLabel(menu, "test"_tag, "vcpo"_tag, 170, 240, 0, "~font c002~~frgb 60,34,14~", "");
    return menu;
}

// --- the defeat scenes and the ending ----------------------------------------------------

constexpr int32_t kSceneWidth = 640;
constexpr int32_t kSceneHeight = 400;
// With the sizes above the scene's corner is at (80, 100), and the pictures below are placed
// relative to it.
constexpr int32_t kSceneLeft = (800 - kSceneWidth) / 2;
constexpr int32_t kSceneTop = (600 - kSceneHeight) / 2;

// A scene's background: a gradient with its caption, placed in the middle of the screen.
Sprite SceneBackdrop(const UnifontGlyphs& font, Tag id, int32_t hue, std::string_view caption)
{
    // Saturation rises and brightness falls towards the bottom, so the white caption at the top
    // stands on the lighter part and the scene darkens below it.
    Canvas c(kSceneWidth, kSceneHeight);
    VerticalGradient(c, 0, 0, kSceneWidth, kSceneHeight, Hsv(hue, 50, 60), Hsv(hue, 70, 20));
    Frame(c, 0, 0, kSceneWidth, kSceneHeight, 4, Hsv(hue, 30, 90));
    CentredText(c, font, kSceneWidth / 2, 20, caption, 24, kWhite);
    return c.ToSprite(id, kSceneLeft, kSceneTop);
}

// A lord's figure: a coloured robe and a head, `sink` pixels lower.
Canvas Figure(int32_t lord, int32_t sink)
{
    // The hem stays at 118 while shoulders and head move down by `sink`, so the robe gets shorter
    // and the figure seems to kneel. Steps of 45 in hue give eight lords distinct colours.
    Canvas c(60, 120);
    const uint16_t colour = Hsv(lord * 45, 70, 85);
    c.Polygon({{10, 118.0}, {50, 118.0}, {40, 50.0 + sink}, {20, 50.0 + sink}}, colour);
    c.Ellipse({30, 38.0 + sink}, 12, 13, RGBTo565(236, 200, 160));
    return c;
}

Sprite Portrait(const UnifontGlyphs& font, int32_t lord)
{
    Canvas c(120, 150);
    VerticalGradient(c, 0, 0, 120, 150, Hsv(lord * 45, 40, 90), Hsv(lord * 45, 60, 50));
    Frame(c, 0, 0, 120, 150, 3, kInk);
    // The figure is 60 wide, so 30 centres it on the 120 of the portrait, and it ends at 140,
    // above the bottom edge.
    c.Paste(Figure(lord, 0), 30, 20);
    CentredText(c, font, 60, 4, std::to_string(lord + 1) + "號主公", 12, kWhite);
    // The position is stored in the sprite, so the same portrait can be put into each scene
    // unchanged. The tag has room for one digit, so `lord` must stay below 10.
    return c.ToSprite(MakeTag('w', 'a', '0', uint8_t('0' + lord)), kSceneLeft + 20, kSceneTop + 230);
}

// "AAAA": the lord sinks over eight steps, played once; "BBBB": he kneels, looping.
Animation DefeatAnimation(int32_t lord)
{
    Animation a;
    for (int32_t k = 0; k < 8; ++k) {
        // The sink grows by 6 a step, from 0 to 42 at the last one, which brings the shoulders
        // from 50 down to 92.
        a.sprites.push_back(Figure(lord, 6 * k).ToSprite(0));
        a.offsets.push_back({-30, -60});
        a.stepSprites.push_back(uint16_t(k));
        a.stepHolds.push_back(1);
    }
    // A ninth step, index 8, that shows the last picture again. It must be added after the loop,
    // because the looping sequence refers to it by that index.
    a.stepSprites.push_back(7);
    a.stepHolds.push_back(0);
    // Three levels of indexes: the direction covers actions 0 up to but not including 2, each
    // action names its first and last sequence, and each sequence ends with a first step and the
    // step after its last. "AAAA" plays steps 0 to 7 once, and "BBBB" repeats step 8.
    a.directions = {{0, 0, 2}};
    a.actions = {{"AAAA"_tag, 0, 0}, {"BBBB"_tag, 1, 1}};
    a.sequences = {{1, 0, 0, 8}, {kRepeatForever, 0, 8, 9}};
    a.framesPerSecond = 10;
    return a;
}

// The ending's march: one direction per lord, his figure walking across.
Animation MarchAnimation()
{
    Animation a;
    for (int32_t lord = 0; lord < 8; ++lord) {
        for (int32_t k = 0; k < 4; ++k) {
            // The figure bobs, with a sink of 0, 3, 0 and 3 over the four steps.
            a.sprites.push_back(Figure(lord, k % 2 * 3).ToSprite(0));
            // The walk comes from the offsets and not from the pictures: x runs 160, 280, 400,
            // 520.
            a.offsets.push_back({kSceneLeft + 80 + 120 * k, kSceneTop + 120});
            a.stepSprites.push_back(uint16_t(4 * lord + k));
            a.stepHolds.push_back(2);
        }
        // All actions are called "STOP", so the direction is what picks the lord. Each direction
        // covers just its own action, and that action its own four steps: lord 2 uses steps 8 to
        // 11.
        a.directions.push_back({0, uint16_t(lord), uint16_t(lord + 1)});
        a.actions.push_back({"STOP"_tag, uint16_t(lord), uint16_t(lord)});
        a.sequences.push_back({kRepeatForever, 0, uint16_t(4 * lord), uint16_t(4 * lord + 4)});
    }
    a.framesPerSecond = 8;
    return a;
}

std::vector<uint8_t> EndScript(int32_t lord)
{
    static const char* const kLines[8] = {
        "天下紛亂已久，群雄並起。",          "主公率眾東征西討，||百姓簞食壺漿以迎。",
        "四方豪傑紛紛來投。",                "大軍所至，所向披靡。",
        "諸城歸附，四海昇平。",              "主公登高一呼，||萬民同聲歡慶。",
        "論功行賞，群臣各得其所。",          "從此天下一統，||主公之名流傳千古。"};
    ScriptWriter script;
    for (int32_t k = 0; k < 8; ++k) {
        // Numbers the lines by lord and position, so lord 3's sixth line is 35. With eight lines
        // the numbers of two lords cannot meet; more than ten lines would make them overlap.
        script.Int(lord * 10 + k);
        script.Text("~font c004~~frgb 255,240,200~~srgb 1,1,1~~tpos 120,440~");
        script.Text(B5(kLines[k]));
    }
    return script.Finish();
}

// The result pages' screen: the frame picture "a00" and the labels of the
// results, totals, awards and roll.
MenuFileData BreakScreen()
{
    MenuFileData menu;
    Canvas frame(200, 240);
    Frame(frame, 0, 0, 200, 240, 4, kWhite);
    // Made from bytes because this tag has three characters.
    menu.sprites.push_back(frame.ToSprite(TagFromBytes("a00"), 560, 180));
    menu.sprites.push_back(SolidBlock(4, 4).ToSprite("brpo"_tag));
    const std::string style = "~font c004~~frgb 255,240,200~~srgb 1,1,1~~tpos 120,150~";
    // Seven values fill this label: the stage's number, a string, four counts and the total. The
    // next label has no stage line and takes five.
    menu.labels.push_back({"戰績"_tag, "brpo"_tag, 0,
                           style + B5("第%i關 %s\r\n單挑勝%i 單挑敗%i\r\n作戰勝%i 作戰敗%i\r\n總評%i")});
    menu.labels.push_back({"光榮"_tag, "brpo"_tag, 0,
                           style + B5("總計\r\n單挑勝%i 單挑敗%i\r\n作戰勝%i 作戰敗%i\r\n總評%i")});
    const char* const kAwards[6][2] = {{"單挑", "單挑勝%i"}, {"作戰", "作戰勝%i"}, {"司徒", "政治%i"},
                                       {"司空", "商業%i"},   {"司馬", "統率%i"},   {"將軍", "武藝%i"}};
    // Two Chinese characters are four bytes in Big5, just enough for a tag. WriteDefeatAndEnding
    // derives its heading pictures' tags from the same words, so an award's name must be changed
    // in both places.
    for (const auto& award : kAwards)
        menu.labels.push_back({TagFromBytes(B5(award[0])), "brpo"_tag, 0,
                               style + B5(std::string(award[0]) + "：%s\r\n") + B5(award[1])});
    menu.labels.push_back({"軍團"_tag, "brpo"_tag, 0, style + B5("%s\r\n單挑 %i勝%i敗\r\n作戰 %i勝%i敗")});
    return menu;
}

// Each write is called before ok is tested, so one failed file does not keep the others from being
// written.
bool WriteDefeatAndEnding(const std::filesystem::path& root, const UnifontGlyphs& font)
{
    bool ok = true;
    for (int32_t lord = 0; lord < 8; ++lord) {
        const std::string name = "wa0" + std::to_string(lord);
        // The defeat pictures are the same for all lords but are written once under each lord's
        // name; the animation is what differs.
        Canvas lose(360, 90);
        VerticalGradient(lose, 0, 0, 360, 90, RGBTo565(120, 20, 20), RGBTo565(40, 0, 0));
        CentredText(lose, font, 180, 24, "兵敗如山倒", 32, kWhite);
        const std::vector<Sprite> pictures = {SceneBackdrop(font, "背景"_tag, 0, "敗北"),
                                              lose.ToSprite("lose"_tag, 220, 420)};
        ok = WriteSampleFile(root, "rlc\\lose\\" + name + ".rlc", PictureCollectionBytes(pictures)) && ok;
        ok = WriteSampleFile(root, "rla\\lose\\" + name + ".rla", AnimationBytes(DefeatAnimation(lord))) && ok;
        ok = WriteSampleFile(root, "rlc\\break\\end\\end" + std::to_string(lord) + ".csc", EndScript(lord)) && ok;
    }
    // Painted once and then copied into each scene below.
    std::vector<Sprite> portraits;
    for (int32_t lord = 0; lord < 8; ++lord)
        portraits.push_back(Portrait(font, lord));
    struct Scene {
        const char* file;
        int32_t hue;
        const char* caption;
        // Words that get a picture of their own; most scenes have none.
        std::vector<const char*> headings;
    };
    const Scene scenes[] = {{"0100", 30, "亂世", {}},        {"0200", 60, "征戰", {}},
                            {"0300", 90, "群英", {}},        {"0400", 120, "進軍", {}},
                            {"0500", 150, "凱旋", {}},       {"0607", 180, "歡慶", {}},
                            {"0809", 210, "戰績", {"戰績", "光榮"}},
                            {"1100", 240, "封賞", {}},
                            {"1200", 270, "論功", {"論功", "單挑", "作戰", "司徒", "司空", "司馬", "將軍", "軍團"}},
                            {"1300", 300, "一統天下", {}}};
    for (const Scene& scene : scenes) {
        // The backdrop's tag is the same in all scenes, which works because each scene is a
        // separate file. It goes first, followed by the portraits and then the headings.
        std::vector<Sprite> sprites = {SceneBackdrop(font, MakeTag('s', 'c', 'n', '0'), scene.hue, scene.caption)};
        sprites.insert(sprites.end(), portraits.begin(), portraits.end());
        for (const char* heading : scene.headings) {
            Canvas c(160, 36);
            c.Rect(0, 0, 160, 36, RGBTo565(120, 60, 20), 24);
            CentredText(c, font, 80, 8, heading, 20, kWhite);
            // All headings of a scene lie on the same spot, (100, 160), so they are meant to be
            // shown one at a time.
            sprites.push_back(c.ToSprite(TagFromBytes(B5(heading)), kSceneLeft + 20, kSceneTop + 60));
        }
        ok = WriteSampleFile(root, std::string("rlc\\break\\") + scene.file + ".rlc",
                             PictureCollectionBytes(sprites)) && ok;
    }
    // Shares its base name with the scene "0400", whose pictures were written in the loop above.
    ok = WriteSampleFile(root, "rlc\\break\\0400.rla", AnimationBytes(MarchAnimation())) && ok;
    ok = WriteMenu(root, "menu\\break.menu", BreakScreen()) && ok;
    return ok;
}

// Ten ready-made entries of seven cells each, already in falling order of score. RecordsRow's
// label has a conversion for each cell.
std::vector<uint8_t> DefaultRecords()
{
    static const char* const kNames[10] = {"龍驤", "虎賁", "鷹揚", "豹韜", "熊羆",
                                           "鶴鳴", "鳳翔", "麟趾", "鯤鵬", "雁行"};
    ScriptWriter list;
    for (int32_t k = 0; k < 10; ++k) {
        list.Int(k + 1);
        list.Text(B5(kNames[k]));
        // Scores run from 1000 down to 190. The counters fall too: the first entry has 10, 11, 12,
        // 13 and the last 1, 2, 3, 4, so none drops to zero.
        list.Int(1000 - 90 * k);
        for (int32_t counter = 0; counter < 4; ++counter)
            list.Int(10 - k + counter);
    }
    return list.Finish();
}

}  // namespace

// Returns false with nothing written if the font cannot be loaded, since almost all of the screens
// paint text with it.
bool WriteSampleStageEndScreens(const std::filesystem::path& root)
{
    UnifontGlyphs font;
    if (!font.Load(kUnifontHexFile))
        return false;
    bool ok = WriteMenu(root, "menu\\m04a.menu", SaveScreen(font));
    // From here on the write stands to the left of ok, so it is still carried out after an earlier
    // failure; the other way round it would be skipped.
    ok = WriteMenu(root, "menu\\m04\\m04c.menu", RecordsFrame(font)) && ok;
    ok = WriteMenu(root, "menu\\m04\\m04ca.menu", RecordsRow()) && ok;
    ok = WriteSampleFile(root, "data\\script\\list.csc", DefaultRecords()) && ok;
    ok = WriteMenu(root, "menu\\m104.menu", ScoreFrame(font)) && ok;
    ok = WriteMenu(root, "menu\\m1041.menu", ScoreRows(font)) && ok;
    ok = WriteMenu(root, "menu\\m102.menu", VictoryScreen(font)) && ok;
    ok = WriteDefeatAndEnding(root, font) && ok;
    return ok;
}

}  // namespace content
