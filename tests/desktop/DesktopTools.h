#pragma once
// What the tests on the desktop ask the X server and its window manager, and
// how they act as the user: keys, clicks and the wheel through xdotool (the
// events reach the window the pointer or the focus is on, as a user's do),
// window properties and the stacking order through xprop.
#include <QPoint>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace bb::test {

// Runs a program to its end and gives its standard output; a failure to run
// is a test failure.
inline QString RunTool(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(20000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString() << " " << args.join(' ').toStdString() << ": "
                      << p.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

// xdotool with these arguments; waits a little for the events to arrive.
inline void Xdo(const QStringList& args, int settleMs = 150)
{
    RunTool("xdotool", args);
    QTest::qWait(settleMs);
}

// A click of the left button at a point of a widget (its centre by default).
inline void ClickOn(const QWidget* widget, QPoint at = QPoint(-1, -1))
{
    if (at.x() < 0)
        at = widget->rect().center();
    const QPoint g = widget->mapToGlobal(at);
    Xdo({"mousemove", QString::number(g.x()), QString::number(g.y()), "click", "1"}, 300);
}

// Turns of the wheel over a widget: positive notches scroll down (button 5),
// negative ones up (button 4).
inline void WheelOver(const QWidget* widget, int notches, QPoint at = QPoint(-1, -1))
{
    if (at.x() < 0)
        at = widget->rect().center();
    const QPoint g = widget->mapToGlobal(at);
    Xdo({"mousemove", QString::number(g.x()), QString::number(g.y()), "click", "--repeat",
         QString::number(std::abs(notches)), "--delay", "60", notches > 0 ? "5" : "4"},
        300);
}

// Window ids in a property that holds a list of them ("window id # 0x..., 0x...").
inline std::vector<unsigned long> WindowIds(const QString& xpropOutput)
{
    std::vector<unsigned long> ids;
    static const QRegularExpression hex("0x[0-9a-fA-F]+");
    for (auto it = hex.globalMatch(xpropOutput); it.hasNext();)
        ids.push_back(it.next().captured(0).toULong(nullptr, 16));
    return ids;
}

// The managed windows from bottom to top, as the window manager stacks them.
inline std::vector<unsigned long> StackingOrder()
{
    return WindowIds(RunTool("xprop", {"-root", "_NET_CLIENT_LIST_STACKING"}));
}

// True when window `above` is stacked higher than window `below`.
inline bool StackedAbove(unsigned long above, unsigned long below)
{
    const auto order = StackingOrder();
    const auto a = std::find(order.begin(), order.end(), above);
    const auto b = std::find(order.begin(), order.end(), below);
    return a != order.end() && b != order.end() && a > b;
}

// The window a window is transient for (its owner); 0 when it has none.
inline unsigned long TransientFor(unsigned long window)
{
    const auto ids = WindowIds(RunTool("xprop", {"-id", QString::number(window), "WM_TRANSIENT_FOR"}));
    return ids.empty() ? 0 : ids.front();
}

} // namespace bb::test
