#include "net/net_screens.h"

#include <algorithm>
#include <vector>

#include "engine/frame.h"
#include "engine/surface.h"
#include "net/net_session.h"
#include "platform/platform.h"

namespace {

constexpr size_t kSessionRows = 4;

// The screen loop over a frozen picture: each frame takes a window message,
// puts the picture the screen opened on back, draws the screen, ends the
// frame and polls; `step` sees each polled Tag and says whether it ends the
// screen. Returns the last Tag polled.
template <class Step>
Tag RunFrozen(CMainDlg* parent, CMenuScreen& screen, Step step)
{
    const SurfaceInfo dst = g_surface.Info();
    const std::vector<uint16_t> frozen(dst.pixels, dst.pixels + size_t(dst.width) * dst.height);
    Tag polled = 0;
    while (!g_quitFlag) {
        PumpFrameMessage(parent);
        std::copy(frozen.begin(), frozen.end(), dst.pixels);
        screen.Draw(dst);
        EndFrame();
        polled = screen.Poll();
        if (step(polled))
            break;
    }
    return polled;
}

Tag SessionRow(size_t row) { return NumberedTag("底00"_tag, int32_t(row)); }

}  // namespace

// --- the protocol screen ----------------------------------------------------------

void CNetProtocolScreen::Load(CMainDlg* parent)
{
    m_pParent = parent;
    OpenProgramScreen(m_screen, parent, "menu\\m030.menu");
}

Tag CNetProtocolScreen::Run()
{
    const Tag result = RunFrozen(m_pParent, m_screen, [](Tag polled) { return polled != 0; });
    return g_quitFlag ? 0 : result;
}

void CNetProtocolScreen::Unload() { m_screen.Unload(); }

// --- the connection screen ----------------------------------------------------------

void CNetConnectScreen::Load(CMainDlg* parent)
{
    m_pParent = parent;
    OpenProgramScreen(m_screen, parent, "menu\\m031.menu");
    g_netSession.m_strName = plat::GetComputerName();
    const std::string address = g_netSession.GetLocalAddress();
    if (g_netSession.m_nProtocol == 0) {
        for (Tag name : {"tcp0"_tag, "tcp1"_tag, "tcp2"_tag, "edit"_tag})
            m_screen.SetWidgetState(name, kWidgetNormal);
        m_screen.FormatLabel("tcp2"_tag, address);
        m_screen.ShowLabel("tcp2"_tag, 1);
    } else {
        m_screen.SetWidgetState("ipx0"_tag, kWidgetNormal);
        m_screen.SetWidgetState("ipx1"_tag, kWidgetNormal);
    }
    if (CMenuEditBox* box = m_screen.FindEditBox("edit"_tag))
        box->LimitText(kNetNameChars);
    if (CMenuEditBox* box = m_screen.FindEditBox("建ed"_tag)) {
        box->LimitText(kNetNameChars);
        box->SetWindowText(g_netSession.m_strName);
    }
    ListSessions("");
    m_nSelected = -1;
}

void CNetConnectScreen::ListSessions(const std::string& address)
{
    g_netSession.Reset();
    g_netSession.FindSessions(address);
    const std::vector<std::string>& names = g_netSession.m_sessionNames;
    for (size_t row = 0; row < kSessionRows; ++row) {
        const bool found = row < names.size();
        if (found)
            m_screen.FormatLabel(SessionRow(row), names[row]);
        m_screen.ShowLabel(SessionRow(row), found ? 1 : 0);
    }
}

Tag CNetConnectScreen::Run()
{
    return RunFrozen(m_pParent, m_screen, [this](Tag polled) {
        // The last row whose toggle is on is the pick; rows beyond the list
        // are turned off (the pick itself stays, even beyond a shorter list).
        const size_t found = std::min(g_netSession.m_sessionNames.size(), kSessionRows);
        for (size_t row = 0; row < kSessionRows; ++row) {
            MenuWidget* widget = m_screen.FindWidget(SessionRow(row));
            if (row >= found && widget)
                widget->value = 0;  // a row's toggle, which SetWidgetValue leaves alone
            else if (m_screen.GetWidgetValue(SessionRow(row)) == 1)
                m_nSelected = int32_t(row);
        }
        if (polled == "ipx0"_tag) {
            ListSessions("");
        } else if (polled == "tcp0"_tag) {
            const CMenuEditBox* box = m_screen.FindEditBox("edit"_tag);
            ListSessions(box ? box->GetWindowText() : std::string());
        } else if (polled == "建立"_tag || polled == "加入"_tag || polled == "返回"_tag) {
            if (const CMenuEditBox* box = m_screen.FindEditBox("建ed"_tag))
                g_netSession.m_strName = box->GetWindowText();
            return true;
        }
        return false;
    });
}

void CNetConnectScreen::Unload() { m_screen.Unload(); }
