/*
 * Yields one screen's activated widget per call, from the local mouse or from the network, so a
 * screen loop treats both alike. A local widget is polled first and then sent if a network play
 * object exists; a remote one is received under the same screen key and pressed on the screen
 * before it is returned. The second overload hands plain widget relaying to the first and
 * otherwise carries the mouse button as the screen value.
 */
#include "engine/screen_input.h"

#include "engine/menu_screen.h"
#include "net/net_session.h"

Tag TakeScreenInput(CMenuScreen& screen, Tag controlKind, int32_t screenKey, int32_t screenValue,
                    int32_t* relayedValue)
{
    if (controlKind == "自己"_tag || controlKind == 0) {
        const Tag widget = screen.Poll();
        if (widget != 0 && g_netSession.m_pPlay3A != nullptr)
            g_netSync.SendWidgetEvent(widget, screenValue, screen.GetWidgetValue(widget), screenKey);
        return widget;
    }
    if (controlKind == "玩家"_tag) {
        Tag widget = 0;
        int32_t relayedScreenValue = 0, widgetValue = 0;
        g_netSync.ReceiveWidgetEvent(widget, relayedScreenValue, widgetValue, screenKey);
        if (widget != 0)
            screen.PressWidget(widget, widgetValue);
        if (widget != 0 && relayedValue)
            *relayedValue = widgetValue;
        return widget;
    }
    return 0;
}

Tag TakeScreenInput(CMenuScreen& screen, Tag controlKind, int32_t screenKey, ScreenRelay relay,
                    std::initializer_list<Tag> dropBeforeSend)
{
    if (relay == ScreenRelay::Widgets)
        return TakeScreenInput(screen, controlKind, screenKey, 0);
    constexpr int32_t kRightButton = 2;
    const bool relayRightPress = relay == ScreenRelay::WidgetsAndRightPress;
    if (controlKind == "自己"_tag || controlKind == 0) {
        Tag widget = screen.Poll();
        // Filtering comes before the send, so a dropped widget never leaves this machine; a right
        // press can still go out with widget 0.
        for (Tag dropped : dropBeforeSend)
            if (widget == dropped)
                widget = 0;
        const bool rightPress = relayRightPress && screen.m_buttons == kRightButton;
        if ((widget != 0 || rightPress) && g_netSession.m_pPlay3A != nullptr)
            g_netSync.SendWidgetEvent(widget, screen.m_buttons, screen.GetWidgetValue(widget), screenKey);
        return widget;
    }
    if (controlKind == "玩家"_tag) {
        Tag widget = 0;
        int32_t buttons = 0, widgetValue = 0;
        g_netSync.ReceiveWidgetEvent(widget, buttons, widgetValue, screenKey);
        if (widget != 0 || (relayRightPress && buttons == kRightButton)) {
            // The button state must be in place before the press is replayed. With a relayed right
            // press beside any widget, PressWidget is called with widget 0.
            screen.m_buttons = buttons;
            screen.PressWidget(widget, widgetValue);
        } else {
            // Clears the state, so a button from an earlier replay does not count again this
            // frame.
            screen.m_buttons = 0;
        }
        return widget;
    }
    return 0;
}
