/*
 * Writes the sample data for the road events, the lords' spoken lines and the theatre and hunting
 * stage: scripts, menus, pictures, animations and sounds under one root folder. The events come
 * from a table of families. A family yields one script and one picture, and each of its events
 * yields a record in that script and a screen named after the record's menu tag. The tags in a
 * record and on its screen have to agree, so a tag changed on one side must change on the other.
 * The entry point at the end loads the painting font before it writes anything and returns one
 * success flag.
 */
#include "content/sample_special_roads.h"

#include <string>

#include "base/big5.h"
#include "content/animation_writer.h"
#include "content/raster_paint.h"
#include "content/sample_map_art.h"
#include "content/sample_files.h"
#include "content/sample_fonts.h"
#include "content/sample_sound.h"
#include "content/sample_widgets.h"
#include "content/script_writer.h"
#include "content/sprite_writer.h"
#include "content/wave_writer.h"

namespace content {

namespace {

// The colour here repeats the three numbers of kInk, so label text and painted text match; change
// both together.
constexpr std::string_view kTextStyle = "~font c002~~frgb 60,34,14~";
constexpr uint16_t kInk = RGBTo565(60, 34, 14);
constexpr Tag kReward = "獎勵"_tag;
constexpr Tag kFollowLabel = "後續"_tag;
constexpr Tag kNone = kNoReward;

// The event classes: each is an effect and a talk key.
constexpr Tag kGood = "喜事"_tag, kBad = "禍事"_tag, kFind = "奇遇"_tag, kChoice = "抉擇"_tag;

// One sample event: the record and the texts of its screen.
struct EventSpec {
    SpRoadEvent record;
    // May contain "||" where a line should break; EventSheet turns each pair into a carriage
    // return and line feed.
    std::string_view story;   // the screen's narration
    // The conversions must follow the record's reward tags in order and kind: the tags 主公, 武將, 點數
    // go with "%s", "%s", "%d".
    std::string_view reward;  // the reward label's format
};

// The casts keep a char with its high bit set from being sign-extended on its way into the tag.
constexpr Tag Name(char a, char b, char c, char d) { return MakeTag(uint8_t(a), uint8_t(b), uint8_t(c), uint8_t(d)); }

// Builds a plain event: no item, no follow-up, and the two label tags that the screens use.
// Asking, Item and FollowedBy then wrap the result to change single parts. The fields asks,
// itemIndex and unused are not assigned here, so they keep what SpRoadEvent's own declaration
// gives them.
SpRoadEvent Event(int32_t chance, int32_t kind, Tag key, int32_t amount, Tag eventClass, Tag menu, Tag picture,
                  std::initializer_list<Tag> rewards)
{
    SpRoadEvent e;
    e.chance = chance;
    e.kind = kind;
    e.key = key;
    e.amount = amount;
    e.itemKind = kNone;
    e.menu = menu;
    e.picture = picture;
    e.rewardLabel = kReward;
    e.rewards[0] = e.rewards[1] = e.rewards[2] = kNone;
    size_t i = 0;
    // There is no bounds check, so the list may hold at most three tags. Places it does not reach
    // keep kNone, which is why they are filled first.
    for (Tag r : rewards)
        e.rewards[i++] = r;
    e.followMenu = kNone;
    e.followLabel = kFollowLabel;
    e.followRewards[0] = e.followRewards[1] = e.followRewards[2] = kNone;
    e.eventClass = eventClass;
    return e;
}

// Takes the record by value and returns the changed copy, so the calls can nest in the table. The
// flag also decides whether the event's screen gets its yes and no buttons.
SpRoadEvent Asking(SpRoadEvent e)
{
    e.asks = 1;
    return e;
}

// Replaces the kNone item kind left by Event. The table uses it with events whose key is kNone and
// whose amount is 0.
SpRoadEvent Item(SpRoadEvent e, Tag itemKind, int32_t index)
{
    e.itemKind = itemKind;
    e.itemIndex = index;
    return e;
}

// Adds a second screen to the event, with at most three rewards. Its label tag was already set by
// Event. The family loop writes no file for this menu, so it needs a WriteMenu call of its own, as
// "ef00" has at the end of WriteSampleSpecialRoads.
SpRoadEvent FollowedBy(SpRoadEvent e, Tag menu, std::initializer_list<Tag> rewards)
{
    e.followMenu = menu;
    size_t i = 0;
    for (Tag r : rewards)
        e.followRewards[i++] = r;
    return e;
}

// One script file with its events and the look of their shared picture. The string views point at
// literals in the table, so a Family can be copied without care for their lifetime.
struct Family {
    std::string_view script;
    Tag picture;
    std::string_view mark;  // the picture's character
    uint16_t colour;
    std::vector<EventSpec> events;
};

// Menu tags must be unique across the whole table, because each becomes a file name: a second
// "ea00" would overwrite the first one's screen. "ef00" is taken by the follow-up screen and must
// not be used here.
std::vector<Family> Families()
{
    // Each picture tag serves twice: the family's records carry it, and it names the picture file,
    // so "pabl" leads to "rlc\event\pabl.rlc".
    const Tag p0 = Name('p', 'a', 'b', 'l'), p1 = Name('p', 'f', 'a', 'm'), p2 = Name('p', 'f', 'a', 't'),
              p3 = Name('p', 'g', 'o', 'l'), p4 = Name('p', 'l', 'i', 'f'), p5 = Name('p', 't', 'i', 'r'),
              p6 = Name('p', 'f', 'a', '2');
    return {
        {"data\\spRoad\\s_abil.csc", p0, "能", Hsv(20, 60, 75),
         {{Event(40, 1, "武經"_tag, 30, kGood, Name('e', 'a', '0', '0'), p0, {"主公"_tag, "點數"_tag}),
           "名師路過，指點軍中將士。", "%s麾下眾將，武藝經驗各增 %d 點。"},
          {Event(99, 2, "才經"_tag, 50, kFind, Name('e', 'a', '0', '1'), p0, {"武將"_tag, "點數"_tag}),
           "林中偶遇隱士，談兵論道。", "%s才智經驗增加 %d 點。"}}},
        {"data\\spRoad\\s_fame.csc", p1, "名", Hsv(50, 60, 80),
         {{Event(50, 0, "主名"_tag, 200, kGood, Name('e', 'b', '0', '0'), p1, {"點數"_tag}),
           "開倉賑濟災民，百姓稱頌。", "名望增加 %d 點。"},
          {Event(99, 0, "主名"_tag, -100, kBad, Name('e', 'b', '0', '1'), p1, {"點數"_tag}),
           "市井流言四起，有損聲名。", "名望減少 %d 點。"}}},
        {"data\\spRoad\\s_fate.csc", p2, "命", Hsv(280, 40, 70),
         {{Asking(Event(60, 0, "主銀"_tag, -100, kChoice, Name('e', 'c', '0', '0'), p2, {"點數"_tag})),
           "路旁古廟，奉上香火錢。||要進廟求一支籤嗎？", "香火錢 %d 兩。"},
          {FollowedBy(Event(99, 3, "城銀"_tag, 500, kGood, Name('e', 'c', '0', '1'), p2, {"城名"_tag, "點數"_tag}),
                      Name('e', 'f', '0', '0'), {"主公"_tag}),
           "商隊雲集，城中市集大興。", "%s城庫增銀 %d 兩。"},
          {Event(20, 21, "城糧"_tag, -300, kBad, Name('e', 'c', '0', '2'), p2, {"城名"_tag, "點數"_tag}),
           "蝗蟲過境，田禾盡毀。", "%s損失糧食 %d 石。"}}},
        {"data\\spRoad\\s_gold.csc", p3, "金", Hsv(45, 80, 90),
         {{Item(Event(30, 0, kNone, 0, kFind, Name('e', 'd', '0', '0'), p3, {"道具"_tag}), "武器"_tag, 0),
           "草叢中有物閃閃發光。", "拾得兵器「%s」。"},
          {Item(Event(10, 0, kNone, 0, kFind, Name('e', 'd', '0', '1'), p3, {"道具"_tag}), "貴裝"_tag, 0),
           "遠遠望見一件寶物，卻被人搶先拾去。", "可惜了那件「%s」。"},
          {Item(Event(99, 0, kNone, 0, kFind, Name('e', 'd', '0', '2'), p3, {"金卡"_tag}), "金卡"_tag, 0),
           "路邊拾得一張金卡。", "得到金卡「%s」。"}}},
        {"data\\spRoad\\s_life.csc", p4, "生", Hsv(120, 50, 70),
         {{Event(50, 20, "生命"_tag, -20, kBad, Name('e', 'e', '0', '0'), p4,
                 {"主公"_tag, "武將"_tag, "點數"_tag}),
           "他國軍中疫病流行。", "%s麾下%s染病，生命減 %d。"},
          {Event(99, 2, "生命"_tag, 30, kGood, Name('e', 'e', '0', '1'), p4, {"武將"_tag, "點數"_tag}),
           "山中泉水清冽，飲之神清氣爽。", "%s生命回復 %d。"}}},
        {"data\\spRoad\\s_tired.csc", p5, "疲", Hsv(200, 40, 65),
         {{Event(40, 11, "疲勞"_tag, 30, kBad, Name('e', 'g', '0', '0'), p5, {"主公"_tag, "點數"_tag}),
           "他國連日操練，將士疲憊。", "%s的一位將領疲勞增加 %d。"},
          {Event(99, 1, "疲勞"_tag, -20, kNone, Name('e', 'g', '0', '1'), p5, {"點數"_tag}),
           "天降甘霖，全軍休養。", "眾將疲勞減少 %d。"}}},
        {"data\\spRoad\\s_fate2.csc", p6, "籤", Hsv(300, 45, 75),
         {{Asking(Event(30, 10, "武經"_tag, 40, kChoice, Name('e', 'h', '0', '0'), p6, {"點數"_tag})),
           "籤詩：上上。選一位將領受神明庇佑。||還要再求一支籤嗎？", "武藝經驗增加 %d 點。"},
          {Item(Event(50, 0, kNone, 0, kFind, Name('e', 'h', '0', '1'), p6, {"道具"_tag}), "藥丸"_tag, 0),
           "籤詩：中吉。廟祝贈藥。", "得到「%s」一帖。"},
          {Item(Event(99, 0, kNone, 0, kFind, Name('e', 'h', '0', '2'), p6, {"計卡"_tag}), "計卡"_tag, 0),
           "籤詩：小吉。廟祝傳授一計。", "得到計策卡「%s」。"}}},
    };
}

// An event's screen: a sheet with the picture slot "位00", the narration,
// the hidden reward label and, for a question, "是00" and "否00" (hidden
// until the event asks).
constexpr int32_t kSheetLeft = 170, kSheetTop = 130, kSheetWidth = 460, kSheetHeight = 260;

MenuFileData EventSheet(const UnifontGlyphs& font, std::string_view story, Tag label, std::string_view format,
                        bool buttons)
{
    MenuFileData menu = MenuOnBackground(PaperSheet("面板"_tag, kSheetLeft, kSheetTop, kSheetWidth, kSheetHeight));
    // The slot is 160 by 120, the size of the canvas in EventPicture; change both together. It
    // ends at x 350 and y 270, and the narration at x 365 and the reward label at y 290 are placed
    // to clear it.
    AddPlaceHolder(menu, "位00"_tag, "evB0"_tag, kSheetLeft + 20, kSheetTop + 20, 160, 120);
    std::string narration(story);
    // The search resumes at the replaced spot. That cannot loop forever, since the new text has no
    // bar in it, and the length stays the same, so "甲||乙" becomes two lines in one pass.
    for (size_t at = narration.find("||"); at != std::string::npos; at = narration.find("||", at))
        narration.replace(at, 2, "\r\n");
    AddAnchoredLabel(menu, "內容"_tag, "ev00"_tag, kSheetLeft + 195, kSheetTop + 25, 1,
                     std::string(kTextStyle) + "~clip 30~", narration);
    AddAnchoredLabel(menu, label, "ev01"_tag, kSheetLeft + 20, kSheetTop + 160, 0, std::string(kTextStyle) + "~clip 52~", format);
    if (buttons) {
        AddCaptionedButton(menu, font, "是00"_tag, "evY0"_tag, 'y', 0, kSheetLeft + 250, kSheetTop + 205, 90, 34,
                           "是", 16)
            .state = kWidgetDisabled;
        AddCaptionedButton(menu, font, "否00"_tag, "evN0"_tag, 'n', 0, kSheetLeft + 350, kSheetTop + 205, 90, 34,
                           "否", 16)
            .state = kWidgetDisabled;
        // Entry 3 is the picture of the disabled state, and 0 means that none is drawn. The
        // buttons start disabled, so they stay unseen until the screen enables them.
        for (MenuWidget& widget : menu.widgets)
            widget.stateSprites[3] = 0;  // hidden while disabled
    }
    return menu;
}

// A family's picture: the event's scene as a plate with its character.
std::vector<uint8_t> EventPicture(const UnifontGlyphs& font, const Family& family)
{
    Canvas plate(160, 120);
    VerticalGradient(plate, 0, 0, 160, 120, family.colour, Shade(family.colour, 55));
    Frame(plate, 0, 0, 160, 120, 3, kPaperEdge);
    plate.Ellipse({80, 60}, 40, 40, kPaper, 24);
    CentredText(plate, font, 80, 44, family.mark, 32, kInk);
    const Sprite sprite = plate.ToSprite(family.picture);
    // The span views the local sprite, which lives until the bytes have been built and returned.
    return PictureCollectionBytes(std::span<const Sprite>(&sprite, 1));
}

// The lords' lines: a group for every event class, for "----" and for
// "被謀"; a second group of "喜事" that is never used; a last group of two lines.
struct TalkGroup {
    // Need not be unique: 喜事 occurs twice. Voices are therefore named by the group's index and not
    // by its key.
    Tag key;
    // An empty entry is left out of the talk file.
    std::string_view lines[3];
};
// The order matters. The lines are written flat, three to a group and with no group count, so a
// short group anywhere but at the end would shift the groups after it. Six full groups and one of
// two give 20 lines for each lord.
constexpr TalkGroup kTalkGroups[] = {
    {"喜事"_tag, {"哈哈，天助我也！", "此乃吉兆。", "好事，好事！"}},
    {"禍事"_tag, {"可惡，怎會如此！", "唉，時運不濟。", "此仇必報！"}},
    {"奇遇"_tag, {"咦？這是何物？", "真是意外之喜。", "來得正好。"}},
    {"----"_tag, {"嗯，知道了。", "且看下回。", "繼續趕路吧。"}},
    {"被謀"_tag, {"好個卑鄙小人！", "竟敢暗算於我！", "此計甚毒……"}},
    {"喜事"_tag, {"（不會說出的話）", "（不會說出的話）", "（不會說出的話）"}},
    {"抉擇"_tag, {"求神問卜，||且聽天命。", "也罷，試試何妨。", {}}},
};

// Three short tones joined, with the lord setting the base pitch and the group bending the first
// and last tone. Lord 2 has base 230; in group 1 his tones are 253, 287.5 and 264.5.
std::vector<int16_t> Voice(int32_t lord, int32_t group)
{
    const float base = 180.0f + 25.0f * float(lord);
    return JoinSounds({SynthTone(base * (1.0f + 0.1f * float(group)), 160, kSampleRate, 0.35f),
                       SynthTone(base * 1.25f, 120, kSampleRate, 0.3f),
                       SynthTone(base * (1.1f + 0.05f * float(group)), 200, kSampleRate, 0.3f)});
}

// Writes one talk file and seven voices for each of the eight lords. It stops at the first failed
// write and leaves the files already written in place.
bool WriteTalks(const std::filesystem::path& root)
{
    for (int32_t lord = 0; lord < 8; ++lord) {
        std::vector<TalkLineSpec> lines;
        std::vector<std::string> voices;
        // The talk lines hold views into these strings. Without the reserve, a growing vector
        // would move the strings and leave the views of earlier lines dangling.
        voices.reserve(std::size(kTalkGroups));
        for (size_t g = 0; g < std::size(kTalkGroups); ++g) {
            voices.push_back("v" + std::to_string(g));
            // The lines of a group share one voice, the string just added.
            for (std::string_view text : kTalkGroups[g].lines)
                if (!text.empty())
                    lines.push_back({kTalkGroups[g].key, voices.back(), text});
            if (!WriteSampleWave(root, "sound\\wa0" + std::to_string(lord) + "\\" + voices.back() + ".wav",
                                 Voice(lord, int32_t(g))))
                return false;
        }
        if (!WriteSampleFile(root, "data\\talks\\wa0" + std::to_string(lord) + ".csc",
                             TalkFileBytes(std::string(kTextStyle) + "~tpos 40,22~~clip 24~", lines)))
            return false;
    }
    return true;
}

// --- the theatre and the hunting ground ---------------------------------------------------

// A backdrop of the stage screen: the theatre's boards and curtains, or the
// hunting ground's wood.
Sprite StageBackground(const UnifontGlyphs& font, bool theatre)
{
    Canvas scene(800, 600);
    // Both scenes have the full 800 by 600 size and differ in their tag, so the screen can swap
    // one for the other. The boards end at x 535, which leaves the buttons at x 560 clear.
    if (theatre) {
        VerticalGradient(scene, 0, 0, 800, 600, RGBTo565(90, 30, 30), RGBTo565(40, 12, 12));
        scene.Rect(300, 160, 535, 300, RGBTo565(150, 100, 50));  // the boards, left of the panel
        Frame(scene, 300, 160, 535, 300, 4, RGBTo565(90, 55, 25));
        scene.Rect(280, 60, 310, 300, RGBTo565(170, 30, 40));    // the curtains
        scene.Rect(525, 60, 535, 300, RGBTo565(170, 30, 40));
    } else {
        VerticalGradient(scene, 0, 0, 800, 600, RGBTo565(110, 150, 200), RGBTo565(60, 110, 50));
        scene.Rect(0, 300, 800, 600, RGBTo565(70, 120, 50));
        for (int32_t x = 20; x < 800; x += 70) {
            scene.Rect(x + 14, 230, x + 22, 320, RGBTo565(90, 60, 30));
            // The hue takes three values in turn, so neighbouring trees differ: x 20 gives 130, x
            // 90 gives 110 and x 160 gives 120.
            scene.Ellipse({x + 18.0, 215}, 30, 40, Hsv(110 + x % 30, 60, 45));
        }
        scene.Ellipse({600, 420}, 16, 10, RGBTo565(150, 110, 60));  // a deer
        scene.Rect(592, 420, 596, 440, RGBTo565(120, 90, 50));
        scene.Rect(606, 420, 610, 440, RGBTo565(120, 90, 50));
    }
    Frame(scene, 0, 0, 800, 600, 3, kPaperEdge);
    OutlinedText(scene, font, 70, 14, theatre ? "戲台" : "狩獵場", 24, RGBTo565(255, 230, 160), RGBTo565(40, 20, 10));
    return scene.ToSprite(theatre ? "戲台"_tag : "狩獵"_tag);
}

bool WriteStage(const std::filesystem::path& root, const UnifontGlyphs& font)
{
    // The theatre is the menu's starting background; the hunting scene is added as a further
    // picture under its own tag.
    MenuFileData menu = MenuOnBackground(StageBackground(font, true));
    menu.sprites.push_back(StageBackground(font, false));
    // Both buttons stand on the same spot and start disabled, so the screen should enable just the
    // one for its mode. The indexes 0 and 1 keep their pictures apart.
    AddCaptionedButton(menu, font, "戲鈕"_tag, "sgB0"_tag, 'g', 0, 560, 340, 140, 34, "登台看戲", 16).state =
        kWidgetDisabled;
    AddCaptionedButton(menu, font, "狩鈕"_tag, "sgB1"_tag, 'g', 1, 560, 340, 140, 34, "入林狩獵", 16).state =
        kWidgetDisabled;
    for (MenuWidget& widget : menu.widgets)
        widget.stateSprites[3] = 0;  // the other mode's button is not seen
    // The information panel stays where its file puts it; the result panel
    // stands at the upper left.
    AddPlaceHolder(menu, "城位"_tag, "sgA0"_tag, 0, 0, 1, 1);
    AddPlaceHolder(menu, "對位"_tag, "sgA1"_tag, 20, 80, 1, 1);
    // A low wooden rail in front, drawn over everything.
    Canvas rail(300, 40);
    rail.Rect(0, 8, 300, 14, RGBTo565(120, 80, 40));
    rail.Rect(0, 24, 300, 30, RGBTo565(120, 80, 40));
    // Seven posts, from x 4 to x 292; the last ends exactly at the rail's right edge, 300. They
    // are painted after the bars so that they cover them.
    for (int32_t x = 4; x < 300; x += 48)
        rail.Rect(x, 0, x + 8, 40, RGBTo565(100, 65, 30));
    menu.sprites.push_back(rail.ToSprite("牧00"_tag, 0, 530));
    return WriteMenu(root, "menu\\m40\\m40a.menu", menu);
}

// A performer: a little figure in a colour, two frames swaying or drawing a bow.
Animation Performer(Tag action, uint16_t colour, bool bow)
{
    Animation animation;
    animation.framesPerSecond = 4;
    std::vector<Sprite> frames;
    for (int32_t frame = 0; frame < 2; ++frame) {
        Canvas body(40, 70);
        // The sway shifts the hem by 4 pixels to either side while the shoulders stay put, so the
        // figure leans and does not slide. An archer does not sway.
        const double sway = bow ? 0 : (frame ? 4 : -4);
        body.Polygon({{10 + sway, 66}, {30 + sway, 66}, {24, 22}, {16, 22}}, colour);
        body.Ellipse({20, 14}, 8, 9, RGBTo565(236, 196, 160));
        if (bow) {
            body.Rect(26, 26, 38, 29, RGBTo565(90, 60, 30));
            if (frame)
                body.Rect(36, 14, 38, 42, RGBTo565(120, 80, 40));
        } else {
            body.Rect(frame ? 2 : 28, 24, frame ? 12 : 38, 27, colour);
        }
        // The offset puts the animation's origin at the middle of the figure's feet, since the
        // canvas is 40 wide and 70 high.
        frames.push_back(body.ToSprite(0, -20, -70));
    }
    AddAnimationAction(animation, action, frames, 0, kRepeatForever);
    // A single direction that covers the one action, from index 0 up to but not including 1.
    animation.directions.assign(1, {0, 0, 1});
    return animation;
}

bool WriteTheatre(const std::filesystem::path& root, const UnifontGlyphs& font)
{
    // The chain stops at the first failure, so the performers are not written if the stage could
    // not be.
    return WriteStage(root, font) &&
           WriteSampleFile(root, "rla\\m40\\dance.rla",
                           AnimationBytes(Performer("舞01"_tag, RGBTo565(230, 120, 170), false))) &&
           WriteSampleFile(root, "rla\\m40\\shoot.rla",
                           AnimationBytes(Performer("SHOT"_tag, RGBTo565(90, 110, 60), true)));
}

}  // namespace

// Writes the prefix as one cell and then four cells a line, so 20 lines make 81 cells. Prefix and
// text are converted to Big5, but the voice name is passed through as it is and should stay ASCII.
std::vector<uint8_t> TalkFileBytes(std::string_view utf8Prefix, std::span<const TalkLineSpec> lines)
{
    ScriptWriter s;
    s.Text(big5::FromUtf8(utf8Prefix));
    for (const TalkLineSpec& line : lines) {
        s.TagCell(line.key);
        s.Text(line.voice);
        s.Int(0);
        s.Text(big5::FromUtf8(line.text));
    }
    return s.Finish();
}

// The cells have no names in the file, so their order is the format. Numbers and tags alternate in
// a fixed pattern, and the unused cell must still be written, or the follow-up cells after it
// would move up by one.
std::vector<uint8_t> SpRoadEventBytes(std::span<const SpRoadEvent> events)
{
    ScriptWriter s;
    for (const SpRoadEvent& e : events) {
        s.Int(e.chance);
        s.Int(e.asks);
        s.Int(e.kind);
        s.TagCell(e.key);
        s.Int(e.amount);
        s.TagCell(e.itemKind);
        s.Int(e.itemIndex);
        for (Tag t : {e.menu, e.picture, e.rewardLabel, e.rewards[0], e.rewards[1], e.rewards[2]})
            s.TagCell(t);
        s.Int(e.unused);
        for (Tag t : {e.followMenu, e.followLabel, e.followRewards[0], e.followRewards[1], e.followRewards[2],
                      e.eventClass})
            s.TagCell(t);
    }
    return s.Finish();
}

// Returns false before writing anything if the font cannot be loaded. Later failures leave earlier
// files in place.
bool WriteSampleSpecialRoads(const std::filesystem::path& root)
{
    UnifontGlyphs font;
    if (!font.Load(kUnifontHexFile))
        return false;
    bool ok = WriteTalks(root);
    // The records are collected even after a failure, but the short-circuit on ok skips the
    // remaining family files. The script is written after the loop because it needs all of the
    // family's records.
    for (const Family& family : Families()) {
        std::vector<SpRoadEvent> records;
        for (const EventSpec& spec : family.events) {
            records.push_back(spec.record);
            ok = ok && WriteMenu(root, "menu\\" + NameField(spec.record.menu) + ".menu",
                                 EventSheet(font, spec.story, kReward, spec.reward, spec.record.asks != 0));
        }
        ok = ok && WriteSampleFile(root, std::string(family.script), SpRoadEventBytes(records)) &&
             WriteSampleFile(root, "rlc\\event\\" + NameField(family.picture) + ".rlc", EventPicture(font, family));
    }
    // The call stands before ok, so the theatre is written even when an earlier step failed.
    ok = WriteTheatre(root, font) && ok;
    // The follow-up of the city's good fortune.
    return ok && WriteMenu(root, "menu\\ef00.menu",
                           EventSheet(font, "城中百姓張燈結綵。", kFollowLabel, "%s大喜，重賞有功之臣。", false));
}

}  // namespace content
