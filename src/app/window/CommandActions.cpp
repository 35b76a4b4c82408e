#include "app/window/CommandActions.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>
#include <QKeyEvent>
#include <QMenu>
#include <QWidget>

namespace pellucid::gui {

namespace {

QKeySequence keyOf(std::string_view shortcut)
{
    return QKeySequence::fromString(QString::fromUtf8(shortcut.data(), static_cast<qsizetype>(shortcut.size())));
}

} // namespace

CommandActions::CommandActions(Runner run, Rule update, QObject* parent)
    : QObject(parent), run_(std::move(run)), update_(std::move(update))
{
    for (const CommandInfo& info : commandTable()) {
        auto* action
            = new QAction(QString::fromUtf8(info.caption.data(), static_cast<qsizetype>(info.caption.size())), this);
        action->setObjectName(QString::fromUtf8(info.name.data(), static_cast<qsizetype>(info.name.size())));
        // Shown in menus only; the router decides who gets a key, never Qt's shortcut map.
        action->setShortcut(keyOf(info.shortcut));
        action->setShortcutContext(Qt::WidgetShortcut);
        const CommandId id = info.id;
        connect(action, &QAction::triggered, this, [this, id] { run_(id); });
        actions_[static_cast<std::size_t>(id)] = action;
    }
}

void CommandActions::bind(QAbstractButton* button, CommandId id)
{
    QAction* command = action(id);
    button->setText(command->text());
    button->setEnabled(command->isEnabled());
    connect(command, &QAction::changed, button, [button, command] { button->setEnabled(command->isEnabled()); });
    connect(button, &QAbstractButton::clicked, this, [this, id] { run_(id); });
}

std::optional<CommandId> CommandActions::commandOf(const QAction* item) const
{
    for (const CommandInfo& info : commandTable())
        if (action(info.id) == item)
            return info.id;
    return std::nullopt;
}

void CommandActions::refresh()
{
    for (const CommandInfo& info : commandTable())
        action(info.id)->setEnabled(update_(info.id));
}

ShortcutRouter::ShortcutRouter(
    QWidget& window, CommandActions& commands, PopupOf popupOf, DefaultCommand defaultCommand, StepPage stepPage)
    : QObject(&window),
      window_(window),
      commands_(commands),
      popupOf_(std::move(popupOf)),
      defaultCommand_(std::move(defaultCommand)),
      stepPage_(std::move(stepPage))
{
}

bool ShortcutRouter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    // Once per key: at the control that has the focus, inside this window, with no box open.
    QWidget* focus = QApplication::focusWidget();
    QWidget* target = focus ? focus : &window_;
    if (watched != target || target->window() != &window_ || QApplication::activeModalWidget()
        || QApplication::activePopupWidget())
        return false;
    return route(static_cast<QKeyEvent&>(*event));
}

// The page keys of every tabbed desktop program; 0 for any other key.
int pageStepOf(const QKeyEvent& key)
{
    const auto modifiers = key.modifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::ControlModifier && (key.key() == Qt::Key_Tab || key.key() == Qt::Key_PageDown))
        return 1;
    if ((modifiers == (Qt::ControlModifier | Qt::ShiftModifier) && key.key() == Qt::Key_Backtab)
        || (modifiers == Qt::ControlModifier && key.key() == Qt::Key_PageUp))
        return -1;
    return 0;
}

bool ShortcutRouter::route(QKeyEvent& key)
{
    if (const int step = pageStepOf(key))
        return stepPage_(step);
    if ((key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) && key.modifiers() == Qt::NoModifier) {
        QWidget* focus = QApplication::focusWidget();
        // A push button takes Enter itself; a check box or a radio button does not.
        if (qobject_cast<QAbstractButton*>(focus) && !qobject_cast<QCheckBox*>(focus)
            && !qobject_cast<QRadioButton*>(focus))
            return false;
        if (const auto command = defaultCommand_()) {
            commands_.run(*command);
            return true;
        }
        return false;
    }

    const QKeySequence pressed(key.keyCombination());
    for (QWidget* control = QApplication::focusWidget(); control; control = control->parentWidget()) {
        QMenu* popup = popupOf_(control);
        if (!popup)
            continue;
        for (QAction* item : popup->actions()) {
            if (!item->shortcut().isEmpty() && item->shortcut() == pressed) {
                // The menu takes the key whether or not its command may run now.
                if (const auto command = commands_.commandOf(item))
                    commands_.run(*command);
                return true;
            }
        }
    }
    for (const CommandInfo& info : commandTable()) {
        if (info.shortcut.empty() || keyOf(info.shortcut) != pressed)
            continue;
        return commands_.run(info.id);
    }
    return false;
}

} // namespace pellucid::gui
