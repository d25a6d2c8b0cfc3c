/*
 * Drives the chat overlay through HandleMessage, as the message loop would: Enter opens and sends,
 * and an empty message gives the overlay a turn to drop old lines and take received ones. The
 * overlay, the network session, the message queue and the sound are globals, so the fixture sets
 * them up before each test and puts them back afterwards. A fake transport records what is sent
 * and supplies what is received, and the tests then look at the overlay's lines and at the queue.
 */
#include <gtest/gtest.h>

#include "app/main_dlg.h"
#include "base/bytes.h"
#include "content/font_writer.h"
#include "content/sample_sound.h"
#include "engine/chat.h"
#include "engine/font.h"
#include "engine/sound.h"
#include "engine/surface.h"
#include "net/net_session.h"
#include "platform/headless/headless.h"
#include "platform/headless/headless_audio.h"
#include "platform/headless/headless_edit_box.h"
#include "tests/support/fake_transport.h"
#include "tests/support/temp_dir.h"

namespace {

using net_test::FakeTransport;
using net_test::TextMessage;

// The bytes alone, without a terminating zero, so a comparison also shows that none was sent.
std::vector<uint8_t> Bytes(std::string_view s) { return {s.begin(), s.end()}; }

const plat::Message kEnter{plat::WM_KEYDOWN, uint32_t(plat::VK_RETURN), 0, 0};
const plat::Message kNothing{};

class ChatOverlay : public testing::Test {
protected:
    void SetUp() override
    {
        plat::headless::Reset();
        plat::headless::SetReadStep(0);
        // The sample files must exist before the sound and the dialog's effects are loaded from
        // them, and the chat is opened last, with a dialog that is ready.
        ASSERT_TRUE(content::WriteSampleSoundsAndTables(m_dir.Path()));
        ASSERT_EQ(g_sound.Create(nullptr), 1);
        m_dlg.LoadSoundEffects();
        g_chat.Open(&m_dlg);
    }
    void TearDown() override
    {
        // The transport is a member of the fixture and is destroyed after TearDown, so the session
        // must let go of it first. The rest is undone in the reverse order of SetUp.
        g_netSession.m_pPlay3A = nullptr;
        g_netSync.m_queue.clear();  // the cases after this one, in one process, start with none
        g_chat.Close();
        m_dlg.FreeSoundEffects();
        g_sound.Release();
    }

    // Enter opens the box, the text is typed, Enter sends it.
    static void Say(std::string_view utf8)
    {
        // The box must be closed when Say is called, as the first Enter would otherwise send
        // instead of open. TypeText relies on the focus that opening gives to the box.
        g_chat.HandleMessage(kEnter);
        ASSERT_TRUE(plat::headless::TypeText(utf8));
        g_chat.HandleMessage(kEnter);
    }

    // Returns a copy, so a list taken earlier does not change with later messages.
    static std::vector<std::string> Lines() { return g_chat.m_lines; }

    TempDataDir m_dir;
    CMainDlg m_dlg;
    FakeTransport m_transport;
};

}  // namespace

TEST_F(ChatOverlay, OpensOnEnterAndAnEmptyEnterClosesWithoutALine)
{
    EXPECT_EQ(g_chat.m_bActive, 0);
    // The edit box exists from the opening of the overlay on, even while no one is typing.
    ASSERT_NE(g_chat.FindEditBox("EDIT"_tag), nullptr);
    g_chat.HandleMessage(kEnter);
    EXPECT_EQ(g_chat.m_bActive, 1);
    EXPECT_EQ(plat::FocusedEditBox(), g_chat.FindEditBox("EDIT"_tag)->Handle());
    g_chat.HandleMessage(kEnter);
    EXPECT_EQ(g_chat.m_bActive, 0);
    EXPECT_TRUE(Lines().empty());
}

TEST_F(ChatOverlay, SixLinesKeepTheLastFive)
{
    for (const char* text : {"one", "two", "three", "four", "five", "six"})
        Say(text);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"two", "three", "four", "five", "six"}));
    EXPECT_EQ(g_chat.m_bActive, 0);
    // The sent text must be gone from the box, or the next line would start with it.
    EXPECT_EQ(g_chat.FindEditBox("EDIT"_tag)->GetWindowText(), "");
}

TEST_F(ChatOverlay, OneLineExpiresEachTimeMoreThanFiveSecondsPass)
{
    Say("a");
    Say("b");
    Say("c");
    plat::headless::AdvanceClock(5000);
    g_chat.HandleMessage(kNothing);
    EXPECT_EQ(Lines().size(), 3u);
    // 5000 ms is not yet more than five seconds, but 5001 is. Only "a" goes, although all three
    // lines are equally old, and the wait starts again for "b".
    plat::headless::AdvanceClock(1);
    g_chat.HandleMessage(kNothing);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"b", "c"}));
    plat::headless::AdvanceClock(5001);
    g_chat.HandleMessage(kNothing);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"c"}));
    plat::headless::AdvanceClock(3000);
    Say("d");  // a new line restarts the timer
    plat::headless::AdvanceClock(5000);
    // 8000 ms have passed since "b" went, but only 5000 since "d" came, so both "c" and "d" are
    // still there.
    g_chat.HandleMessage(kNothing);
    EXPECT_EQ(Lines().size(), 2u);
}

TEST_F(ChatOverlay, InANetworkGameATypedLineIsNamedAndSent)
{
    g_netSession.m_pPlay3A = &m_transport;
    g_netSession.m_strName = "甲"_b5;
    g_netSession.m_dpidLocal = 7;
    Say("你好");
    // The text is typed as UTF-8 and kept as Big5. The name takes 2 bytes, the colon 1 and the
    // text 4, and the message puts the 4 bytes of its tag in front: 11 bytes in all.
    const std::string line = std::string("甲:"_b5) + std::string("你好"_b5);
    EXPECT_EQ(Lines(), std::vector<std::string>{line});
    ASSERT_EQ(m_transport.sent.size(), 1u);
    EXPECT_EQ(m_transport.sent[0].first, 7u);
    EXPECT_EQ(m_transport.sent[0].second, Bytes(std::string("字串"_b5) + line));
}

TEST_F(ChatOverlay, ReceivedChatLinesAreTakenAndOtherMessagesKeepTheirOrder)
{
    g_netSession.m_pPlay3A = &m_transport;
    g_netSync.m_queue = {TextMessage(2, "介面"_tag, "x"), TextMessage(2, "字串"_tag, "hello"), TextMessage(3, "選卡"_tag, "y"),
                         TextMessage(3, "字串"_tag, "bye")};
    // One of these is received in each turn. The one from sender 0 is a system message and never
    // shows up in the queue.
    m_transport.incoming = {TextMessage(0, "加入"_tag, "sys"), TextMessage(4, "開始"_tag, "")};
    // Drops the sounds logged so far, so that the count below belongs to the received lines.
    plat::headless::ClearAudioLog();

    g_chat.HandleMessage(kNothing);  // receives the system message, takes both chat lines
    EXPECT_EQ(Lines(), (std::vector<std::string>{"hello", "bye"}));
    ASSERT_EQ(g_netSync.m_queue.size(), 2u);
    EXPECT_EQ(ByteReader(g_netSync.m_queue[0].data, 4).U32(), "介面"_tag);
    EXPECT_EQ(ByteReader(g_netSync.m_queue[1].data, 4).U32(), "選卡"_tag);
    size_t plays = 0;
    for (const auto& e : plat::headless::AudioLog())
        plays += e.kind == plat::headless::AudioEvent::Kind::Play;
    EXPECT_EQ(plays, 2u);  // the chat effect, once a line

    g_chat.HandleMessage(kNothing);  // receives the game message: queued behind the others
    ASSERT_EQ(g_netSync.m_queue.size(), 3u);
    EXPECT_EQ(g_netSync.m_queue[2].sender, 4u);
}

TEST_F(ChatOverlay, AReceivedLineIsBoundedByItsSizeAZeroAndWholeCharacters)
{
    g_netSession.m_pPlay3A = &m_transport;
    NetQueueEntry cut = TextMessage(2, "字串"_tag, "abcdef");
    // The size includes the 4 bytes of the tag, so 7 leaves "abc" although more data follows.
    cut.size = 7;  // three bytes of text
    // The length is given because a string made from the bare literal would already end at the
    // zero.
    NetQueueEntry zero = TextMessage(2, "字串"_tag, std::string("ab\0cd", 5));
    // The first byte of a two-byte character with its second missing. It must be dropped, or it
    // would pair up with whatever is drawn after it.
    std::string halfPair = "ab" + std::string("中"_b5).substr(0, 1);
    NetQueueEntry lone = TextMessage(2, "字串"_tag, halfPair);
    NetQueueEntry huge = TextMessage(2, "字串"_tag, std::string(1020, 'z'));
    // Far more than the 1024 bytes that are there, so the data itself has to set the limit.
    huge.size = 0xFFFFFFFF;
    NetQueueEntry tiny = TextMessage(2, "字串"_tag, "");
    // Less than the tag alone. Taking 4 from this size would wrap around to a huge length, and the
    // result must be an empty line instead.
    tiny.size = 1;
    // Five messages are as many as the overlay keeps. A sixth would push out the first and shift
    // the indices below.
    g_netSync.m_queue = {cut, zero, lone, huge, tiny};
    g_chat.HandleMessage(kNothing);
    ASSERT_EQ(Lines().size(), 5u);
    EXPECT_EQ(Lines()[0], "abc");
    EXPECT_EQ(Lines()[1], "ab");
    EXPECT_EQ(Lines()[2], "ab");
    EXPECT_EQ(Lines()[3], std::string(1020, 'z'));
    EXPECT_EQ(Lines()[4], "");
}

TEST_F(ChatOverlay, WithoutASessionNothingIsReceivedOrSent)
{
    // The message is put in the queue directly, and without a transport it has to stay there. The
    // typed line is shown without a name in front.
    g_netSync.m_queue = {TextMessage(2, "字串"_tag, "hello")};
    Say("local");
    EXPECT_EQ(Lines(), std::vector<std::string>{"local"});
    EXPECT_EQ(g_netSync.m_queue.size(), 1u);
}

TEST_F(ChatOverlay, ClosingIgnoresTheMessagesItsUnloadTakes)
{
    // The paint message below needs a surface to present, and presenting is what runs the callback
    // that releases the button.
    g_surface.Create(800, 600, true, false);
    Say("line");
    plat::headless::SetKeyDown(plat::VK_LBUTTON, true);  // unloading waits for the button
    plat::PostMessage(kEnter);
    plat::PostMessage({plat::WM_PAINT, 0, 0, 0});  // presents: the button comes up
    plat::headless::EveryFrame([] { plat::headless::SetKeyDown(plat::VK_LBUTTON, false); });
    g_chat.Close();
    EXPECT_EQ(g_chat.m_bOpen, 0u);
    EXPECT_EQ(g_chat.m_bActive, 0);  // the Enter taken while unloading did not open it
    EXPECT_TRUE(Lines().empty());
    // A closed overlay ignores Enter as well. TearDown closes it a second time, which must do no
    // harm.
    g_chat.HandleMessage(kEnter);
    EXPECT_EQ(g_chat.m_bActive, 0);
    g_surface.Destroy();
}

TEST_F(ChatOverlay, DrawsEachLineThirtyPixelsBelowThePreviousWithTheLabelsFormat)
{
    // The sample's line format uses font "c002": give it a face whose 'A' is a solid 4 x 8 block.
    FontFace face = MakeFontFace("c002"_tag, 4, 8, 8);
    // A coverage of 32 is full, so the pixels take exactly the text colour and can be compared
    // without any mixing.
    AddGlyph(face, 'A', EncodeGlyph(4, 8, std::vector<uint8_t>(32, 32)));
    ASSERT_TRUE(plat::WriteFileReplace("font\\test.fnt", FontFaceBytes(face)));
    g_fonts.resize(1);
    g_fonts[0].code = "c002"_tag;
    ASSERT_NE(g_fonts[0].font.LoadFace("font\\test.fnt"), 0u);
    g_surface.Create(800, 600, true, false);
    const SurfaceInfo screen = g_surface.Info();

    Say("A");
    Say("A");
    g_chat.Draw(screen);
    const uint16_t text = RGBTo565(255, 240, 160);
    const MenuLabel* format = g_chat.FindLabel("TX00"_tag);
    ASSERT_NE(format, nullptr);
    EXPECT_NE(format->text.find("~tpos 12,404~"), std::string::npos);
    // Column 12 of row 404 is the top left pixel of the first block, and the second line starts at
    // row 434. Row 464 would be a third line and must be empty.
    EXPECT_EQ(screen.Row(404)[12], text);
    EXPECT_EQ(screen.Row(404 + 30)[12], text);
    EXPECT_EQ(screen.Row(404 + 60)[12], 0);
    EXPECT_EQ(screen.Row(562)[16], 0);  // the box's frame shows only while typing
    g_surface.Destroy();
}
