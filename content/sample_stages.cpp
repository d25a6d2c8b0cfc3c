#include "content/sample_stages.h"

#include <string>
#include <vector>

#include "base/big5.h"
#include "content/sample_files.h"
#include "content/sample_map.h"
#include "game/lord_codes.h"

namespace content {

namespace {

constexpr int32_t kChapters = 8;
constexpr int32_t kStagesPerChapter = 4;
constexpr int32_t kFreeStages = 6;

// Lord L commands warriors 8 + 8L .. 15 + 8L; the shared pool holds 72..79;
// warriors 80..119 are free.
constexpr int32_t kWarriorsPerLord = 8;
constexpr int32_t kFirstPoolWarrior = 72;
constexpr int32_t kPoolWarriors = 8;
constexpr int32_t kFirstFreeWarrior = 80;
constexpr int32_t kFreeWarriors = 40;

std::string B5(std::string_view utf8)
{
    return big5::FromUtf8(utf8);
}

// Every lord's resources, and his warriors, items and cards.
void WriteLords(StageFileWriter& file, int32_t variant)
{
    std::vector<StageLord> lords;
    for (int32_t id = 0; id < kLordCount; ++id) {
        StageLord lord;
        lord.lordId = id;
        lord.silver = 20000 + 2000 * ((id + variant) % 4);
        // Soldiers eat one food each a round, a city yields a hundred or two
        // and the computers leave their garrisons a small share of the stores:
        // a lord brings food for about a hundred rounds of his army.
        lord.soldiers = 2500 + 500 * (id % 3);
        lord.food = 300000;
        lord.fame = 100 + 20 * id;
        lord.stageValue = 1;
        lord.grade = 3;
        lord.level = 2 + variant % 2;
        lords.push_back(lord);
    }
    file.Resources(lords);
    for (int32_t id = 0; id < kLordCount; ++id) {
        StageHoldings holdings;
        // Every warrior is armed with a weapon, armour and a bow.
        for (int32_t k = 0; k < kWarriorsPerLord; ++k) {
            StageWarrior w;
            w.id = 8 + kWarriorsPerLord * id + k;
            w.grade = 1 + k % 2;
            w.level = 1 + (id + k) % 3;
            w.weapon = (id * 3 + k) % 20;
            w.equipment = (id + variant + k) % 20;
            w.bow = (id + k) % 10;
            w.increments[size_t((id + k) % 9)] = 3;
            holdings.warriors.push_back(w);
        }
        // Cards 22 and 23 (formations for a chosen warrior) come first in the
        // hand; the bag holds an item of every catalogue.
        holdings.things = {{"RSAS"_tag, 22},         {"RSAS"_tag, 23},     {"RSAE"_tag, id % 20},
                           {"RSAX"_tag, (id + 3) % 20}, {"RSAP"_tag, id % 10}, {"RSAP"_tag, 18 + id % 9},
                           {"RSAN"_tag, (id + 5) % 20}, {"RSAG"_tag, id % 35}, {"RSAG"_tag, (id + 8) % 35},
                           {"RSAS"_tag, id % 22}};
        // Lord 0 (the first player's in a free game) holds the place cards
        // 8, 11 and 12 and a card of every target kind (5 on another's city,
        // 14 on another's shop, 9 on his own city, 19 on his own shop); lord
        // 5 the counter card 28, lord 6 the counter card 29.
        if (id == 0)
            for (int32_t card : {8, 11, 12, 5, 14, 9, 19})
                holdings.things.push_back({"RSAS"_tag, card});
        else if (id == 5 || id == 6)
            holdings.things.push_back({"RSAS"_tag, id == 5 ? 28 : 29});
        file.Holdings(id, holdings);
    }
}

void WritePoolAndFree(StageFileWriter& file)
{
    StageHoldings pool;
    for (int32_t k = 0; k < kPoolWarriors; ++k) {
        StageWarrior w;
        w.id = kFirstPoolWarrior + k;
        w.level = 1;
        pool.warriors.push_back(w);
    }
    file.Holdings(-2, pool);
    StageHoldings free;
    for (int32_t k = 0; k < kFreeWarriors; ++k) {
        StageWarrior w;
        w.id = kFirstFreeWarrior + k;
        w.level = k % 3;
        free.warriors.push_back(w);
    }
    file.Holdings(-1, free);
}

// The four conditions, in the order of the mission texts. No lord meets one
// at the start: the money lies well beyond the lords' start and a lottery's
// jackpot, so a free game on the money mission does not end within its first
// rounds; no lord holds more than one city, every lord commands
// kWarriorsPerLord warriors, and the lords' ratings start at about 4000 to
// 5500 (their soldiers, their city's and their food count in full), so the
// goals ask for more of each.
std::vector<StageCondition> Conditions(int32_t stage)
{
    return {{0, 300000 + 50000 * stage, {}},
            {3, 2, {}},
            {5, kWarriorsPerLord + 4, {}},
            {1, 10000 + 500 * stage, {}}};
}

// A goal's text, its figure in place of "%d"; the short form lists a stage's
// four goals on the free game's stage panel.
constexpr const char* kMissionTexts[4] = {"累積銀兩 %d 兩", "佔領 %d 座城池", "麾下武將達到 %d 名",
                                          "君主總評達到 %d"};
constexpr const char* kMissionShortTexts[4] = {"銀兩 %d", "城池 %d 座", "武將 %d 名", "總評 %d"};

std::string WithFigure(std::string text, int32_t figure)
{
    const size_t at = text.find("%d");
    if (at != std::string::npos)
        text.replace(at, 2, std::to_string(figure));
    return text;
}

// The text of a goal of kind 0 (silver), 3 (cities), 5 (warriors) or 1 (rating); -1 for another kind.
int32_t MissionTextIndex(int32_t kind)
{
    switch (kind) {
    case 0: return 0;
    case 3: return 1;
    case 5: return 2;
    case 1: return 3;
    default: return -1;
    }
}

// What a stage's goal asks, as the victory-conditions screen shows it (UTF-8).
std::string GoalText(const StageCondition& goal)
{
    const int32_t index = MissionTextIndex(goal.kind);
    return std::string("任務：") + (index < 0 ? "達成本關目標" : WithFigure(kMissionTexts[index], goal.value)) +
           "||最先達成的君主贏得此關。";
}

// The stories, typed out line by line (CR LF breaks the lines).
constexpr const char* kStoryTexts[kStagesPerChapter] = {
    "亂世初起，群雄割據。\r\n主公帶領麾下武將，\r\n自此踏上爭霸之路。",
    "各地諸侯蠢蠢欲動，\r\n唯有廣納賢才、充實府庫，\r\n方能立於不敗之地。",
    "戰火蔓延四方，\r\n主公須攻城掠地，\r\n奪取要衝。",
    "天下大勢將定，\r\n最後一戰，\r\n成敗在此一舉！",
};

// The goal of story stage `stage` (0..3 of every chapter).
StageCondition StoryGoal(int32_t stage)
{
    return Conditions(stage)[size_t(stage % 4)];
}

std::vector<uint8_t> StoryStageFile(int32_t stage)
{
    StageFileWriter file;
    WriteLords(file, stage);
    WritePoolAndFree(file);
    file.StartSquares(kSampleStarts);
    file.Treasures({2, 3, 1, 1, 1 + stage % 2});
    file.Texts(B5(kStoryTexts[stage]), "~font c004~~frgb 255,240,200~~srgb 20,10,0~~spos 2,2~~tpos 240,420~~lineh 30~");
    const StageCondition chosen[] = {StoryGoal(stage)};
    file.Conditions(chosen);
    return file.Finish();
}

std::vector<uint8_t> FreeUserFile(int32_t stage)
{
    StageFileWriter file;
    WriteLords(file, stage);
    WritePoolAndFree(file);
    return file.Finish();
}

std::vector<uint8_t> FreeStageFile(int32_t stage)
{
    StageFileWriter file;
    file.StartSquares(kSampleStarts);
    file.Treasures({1 + stage % 3, 3, 1, 1, 1});
    file.Conditions(Conditions(stage));
    return file.Finish();
}

std::vector<CStageEntry> StoryStageList()
{
    std::vector<CStageEntry> rows(kChapters * kStagesPerChapter);
    for (int32_t chapter = 0; chapter < kChapters; ++chapter) {
        for (int32_t stage = 0; stage < kStagesPerChapter; ++stage) {
            CStageEntry& row = rows[size_t(chapter * kStagesPerChapter + stage)];
            row.m_nFirst = chapter * kStagesPerChapter + stage;
            row.m_strName = B5("第" + std::to_string(chapter + 1) + "章　第" + std::to_string(stage + 1) + "關");
            // The chapter's lord in slot 0 beside one to three others.
            const int32_t others = 1 + (stage + 1) % 3;
            for (int32_t k = 0; k <= others; ++k)
                row.m_lordSlots[k] = (chapter + 2 * k) % kLordCount;
            row.m_strStageFile = "S" + std::to_string(stage + 1) + ".csc";
            row.m_strMapFile = "A001.map";
            row.m_nStartYear = kSampleStartYear;
            row.m_nStartMonth = 1;
            row.m_nDeadlineYear = kSampleDeadlineYear;
            row.m_nDeadlineMonth = 6;
        }
    }
    return rows;
}

constexpr const char* kFreeStageNames[kFreeStages] = {"群雄逐鹿", "江東風雲", "北境烽火", "中原會戰", "西陲爭霸",
                                                     "天下一統"};

// A free stage's description, then its four goals. The description names
// every goal's figure, as the player chooses one beside it; a goal's text
// brings its own font and colour, as the victory-conditions screen shows it
// in place of its label's text.
std::vector<std::string> Descriptions(int32_t stage)
{
    const std::string style = "~font c002~~frgb 60,34,14~~lineh 2~";
    const std::vector<StageCondition> conditions = Conditions(stage);
    std::string goals;
    for (int32_t m = 0; m < 4; ++m) {
        const int32_t index = MissionTextIndex(conditions[size_t(m)].kind);
        goals += std::string(m == 0 ? "" : m == 2 ? "||　　　" : "／") +
                 (index < 0 ? "其他" : WithFigure(kMissionShortTexts[index], conditions[size_t(m)].value));
    }
    std::vector<std::string> texts;
    texts.push_back(B5(style + "【" + kFreeStageNames[stage] + "】四位君主一決高下。||目標：" + goals));
    for (int32_t m = 0; m < 4; ++m)
        texts.push_back(B5(style + GoalText(conditions[size_t(m)])));
    return texts;
}

// A copy of a file of the data set under another name (in the same folder).
bool CopySampleFile(const std::filesystem::path& root, const std::string& folder, const std::string& from,
                    const std::string& to)
{
    std::error_code ec;
    std::filesystem::copy_file(root / folder / from, root / folder / to,
                               std::filesystem::copy_options::overwrite_existing, ec);
    return !ec;
}

}  // namespace

std::string StoryGoalText(int32_t stage)
{
    std::string text = GoalText(StoryGoal(stage));
    for (size_t at = text.find("||"); at != std::string::npos; at = text.find("||", at))
        text.replace(at, 2, "\r\n");
    return text;
}

bool WriteSampleStages(const std::filesystem::path& root)
{
    bool ok = WriteSampleFile(root, "data\\stage\\stage.csc", StageListBytes(StoryStageList()));
    for (int32_t stage = 0; stage < kStagesPerChapter; ++stage)
        ok = ok && WriteSampleFile(root, "data\\stage\\S" + std::to_string(stage + 1) + ".csc", StoryStageFile(stage));

    std::vector<FreeStageRow> free;
    for (int32_t stage = 0; stage < kFreeStages; ++stage) {
        free.push_back({B5(kFreeStageNames[stage]), kSampleStartYear, 1 + stage, 0, kSampleDeadlineYear, 6 + stage, 0});
        const std::string n = std::to_string(stage + 1);
        ok = ok && WriteSampleFile(root, "data\\stage\\MUSER0" + n + ".CSC", FreeUserFile(stage));
        ok = ok && WriteSampleFile(root, "data\\stage\\A00" + n + ".CSC", FreeStageFile(stage));
        const std::vector<std::string> texts = Descriptions(stage);
        ok = ok && WriteSampleFile(root, "data\\stage\\m00" + n + ".csc", TextScriptBytes(texts));
        if (stage > 0) {
            for (std::string_view suffix : {".map", "Bg.rla", "Ft.rla"})
                ok = ok && CopySampleFile(root, "data/map", "A001" + std::string(suffix), "A00" + n + std::string(suffix));
        }
    }
    return ok && WriteSampleFile(root, "data\\stage\\MULTISTAGE.CSC", MultiStageListBytes(free));
}

}  // namespace content
