/*
 * Runs the chat box and its short list of lines. HandleMessage drives it all: Enter opens the box
 * or sends its text, chat messages move from the network queue into m_lines, and old lines expire.
 * m_lastChange is shared by AddLine and ExpireLine, so a new line also postpones the removal of
 * the older ones. Draw only shows the present state.
 */
#include "engine/chat.h"

#include <algorithm>

#include "base/big5.h"
#include "base/bytes.h"
#include "base/format.h"
#include "engine/font.h"
#include "engine/sound.h"
#include "net/net_session.h"

CChatOverlay g_chat;

namespace {

constexpr Tag kBoxWidget = "EDIT"_tag;
constexpr uint32_t kLineFormatLabel = "TX00"_tag;
constexpr Tag kChatMessage = "字串"_tag;
constexpr int32_t kLinePitch = 30;

bool InNetworkGame() { return g_netSession.m_pPlay3A != nullptr; }

// The length of the text without a lead byte at its end that lost its trail byte.
size_t WholeCharactersLength(std::string_view text)
{
    big5::Walker w(text);
    while (!w.AtEnd()) {
        // A lead byte with a length of 1 has no trail byte after it, so the text is cut just
        // before it.
        if (w.PeekLen() == 1 && big5::IsLead(uint8_t(text[w.Pos()])))
            return w.Pos();
        w.Next();
    }
    return text.size();
}

// The line of a chat message: the bytes after its Tag, up to its size (at
// most the entry's 1024 bytes) or the first zero byte, never ending in half
// a character.
std::string ChatLineOf(const NetQueueEntry& entry)
{
    // The lower bound of 4 keeps end - 4 from wrapping. Size 2 gives an empty line, size 20 gives
    // 16 bytes, and size 5000 is cut to the entry's 1024, leaving 1020.
    const size_t end = std::clamp<size_t>(entry.size, 4, sizeof(entry.data));
    std::string_view bytes(reinterpret_cast<const char*>(entry.data) + 4, end - 4);
    bytes = bytes.substr(0, bytes.find('\0'));
    return std::string(bytes.substr(0, WholeCharactersLength(bytes)));
}

bool IsChatMessage(const NetQueueEntry& entry)
{
    return ByteReader(entry.data, 4).U32() == kChatMessage;
}

}  // namespace

void CChatOverlay::Open(CMainDlg* parent)
{
    Init(parent, &g_surface, &g_sound, &g_effects, &g_fonts);
    LoadMenuFile("menu\\m033.menu");
    SetActive(0);
    m_lineText.Init(&g_fonts);
    // Set last: HandleMessage and Draw return at once until the screen is loaded.
    m_bOpen = 1;
}

void CChatOverlay::Close()
{
    // Unloading pumps messages until the mouse buttons are up: they must find
    // the overlay closed.
    m_bOpen = 0;
    m_lines.clear();
    Unload();
    m_lineText.Clear();
}

void CChatOverlay::HandleMessage(const plat::Message& msg)
{
    if (!m_bOpen)
        return;
    // The clock starts here so that time spent before the first message does not count towards a
    // line's life.
    if (!m_timerStarted) {
        m_lastChange = plat::GetTickCount();
        m_timerStarted = true;
    }
    if (msg.message == plat::WM_KEYDOWN && msg.wParam == uint32_t(plat::VK_RETURN))
        OnEnter();
    if (InNetworkGame()) {
        // Chat lines are taken right after receiving, so one that has just been queued need not
        // wait for the next call.
        g_netSync.ReceiveOne();
        TakeChatLines();
    }
    ExpireLine();
}

void CChatOverlay::OnEnter()
{
    CMenuEditBox* box = FindEditBox(kBoxWidget);
    if (!m_bActive) {
        SetActive(1);
        if (box)
            box->SetWindowText("");
        return;
    }
    // Without a box the text is empty, so the block below, which uses box, is never entered with
    // null.
    const std::string text = box ? box->GetWindowText() : std::string();
    if (!text.empty()) {
        if (InNetworkGame()) {
            std::string line = g_netSession.m_strName + ":" + text;
            // Sent before the move below empties the string; the sender sees the same line, name
            // included, that goes out.
            g_netSync.SendChat(line);
            AddLine(std::move(line));
        } else {
            AddLine(text);
        }
        box->SetWindowText("");
    }
    SetActive(0);
}

void CChatOverlay::AddLine(std::string line)
{
    m_lines.push_back(std::move(line));
    if (m_lines.size() > kMaxLines)
        m_lines.erase(m_lines.begin());
    m_lastChange = plat::GetTickCount();
}

void CChatOverlay::RemoveLine(size_t i)
{
    if (i < m_lines.size())
        m_lines.erase(m_lines.begin() + ptrdiff_t(i));
}

void CChatOverlay::TakeChatLines()
{
    std::vector<NetQueueEntry>& queue = g_netSync.m_queue;
    for (auto it = queue.begin(); it != queue.end();) {
        // Other messages keep their place and order in the queue for their own readers.
        if (!IsChatMessage(*it)) {
            ++it;
            continue;
        }
        AddLine(ChatLineOf(*it));
        PlayEffect("聊天"_tag);
        it = queue.erase(it);
    }
}

void CChatOverlay::ExpireLine()
{
    const uint32_t now = plat::GetTickCount();
    if (now - m_lastChange <= kLineLifeMs)
        return;
    // Restarting the clock makes lines go one at a time: after the last change the oldest goes
    // once 5000 ms have passed, the next after another 5000.
    m_lastChange = now;
    if (!m_lines.empty())
        m_lines.erase(m_lines.begin());
}

void CChatOverlay::Draw(const SurfaceInfo& dst)
{
    if (!m_bOpen)
        return;
    CMenuScreen::Draw(dst);
    const MenuLabel* format = FindLabel(kLineFormatLabel);
    if (!format)
        return;
    for (size_t i = 0; i < m_lines.size(); ++i) {
        // The menu file's label supplies the format that each line is put into.
        m_lineText.SetText(SafeFormat(format->text, {FormatArg(m_lines[i])}));
        m_lineText.SetPen(0, kLinePitch * int32_t(i));
        m_lineText.Draw(dst);
    }
}
