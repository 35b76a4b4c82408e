#pragma once
// The command table as actions: each button, menu item and shortcut of a command
// runs it through the core, which evaluates its Update rule first.

#include "app/Commands.h"

#include <QObject>

#include <array>
#include <functional>
#include <optional>

class QAction;
class QAbstractButton;
class QKeyEvent;
class QMenu;
class QWidget;

namespace pellucid::gui {

class CommandActions : public QObject {
    Q_OBJECT
public:
    using Runner = std::function<bool(CommandId)>;
    using Rule = std::function<bool(CommandId)>;

    CommandActions(Runner run, Rule update, QObject* parent);

    QAction* action(CommandId id) const { return actions_[static_cast<std::size_t>(id)]; }
    std::optional<CommandId> commandOf(const QAction* item) const;
    // The button shows the command's caption, is enabled with it and runs it.
    void bind(QAbstractButton* button, CommandId id);
    // Enables every action as its rule says now.
    void refresh();
    bool run(CommandId id) { return run_(id); }

private:
    Runner run_;
    Rule update_;
    std::array<QAction*, 16> actions_{};
};

// Routes keys as the window promises: the focused control's popup menu first, then
// the first command in table order carrying the key; a disabled command leaves the
// key to the focused control.
class ShortcutRouter : public QObject {
    Q_OBJECT
public:
    using PopupOf = std::function<QMenu*(QWidget*)>;
    using DefaultCommand = std::function<std::optional<CommandId>()>;
    // Shows the page `step` places on (1 the next, -1 the one before); false when none.
    using StepPage = std::function<bool(int step)>;

    ShortcutRouter(
        QWidget& window, CommandActions& commands, PopupOf popupOf, DefaultCommand defaultCommand, StepPage stepPage);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool route(QKeyEvent& key);

    QWidget& window_;
    CommandActions& commands_;
    PopupOf popupOf_;
    DefaultCommand defaultCommand_;
    StepPage stepPage_;
};

} // namespace pellucid::gui
