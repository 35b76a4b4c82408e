#pragma once
// The comments window: shows and edits the core's comment lines, the one place the text lives.

#include "comments/CommentLines.h"

#include <QDialog>

class QAction;
class QPlainTextEdit;
class QPushButton;

namespace pellucid::gui {

class TfrmComments : public QDialog {
    Q_OBJECT

public:
    explicit TfrmComments(CommentLines& comments, QWidget* parent = nullptr);

    // Read at every showing.
    bool ViewOnly = false;
    void showModal(bool viewOnly);

    // Every showing, also show() and exec(), shows the comments as they are now.
    void setVisible(bool visible) override;

    QPlainTextEdit* mmoComments() const { return mmoComments_; }
    QAction* actLoadCommentsFromFile() const { return actLoadCommentsFromFile_; }
    QAction* actClearComments() const { return actClearComments_; }
    QPushButton* btnClose() const { return btnClose_; }

private:
    void prepareForShowing();
    void showCommentsText();
    void memoChanged();
    void loadCommentsFromFile();
    void clearComments();

    CommentLines& comments_;
    QAction* actLoadCommentsFromFile_;
    QAction* actClearComments_;
    QPushButton* btnClose_;
    QPlainTextEdit* mmoComments_;
};

} // namespace pellucid::gui
