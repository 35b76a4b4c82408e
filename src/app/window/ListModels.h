#pragma once
// Table models over the core's file and folder lists: the list views show the
// core's rows directly, so a long list costs no widget per row.

#include <QAbstractTableModel>

#include <optional>
#include <utility>

namespace pellucid {
class FileList;
class FolderList;
struct LocaleFormats;
} // namespace pellucid

namespace pellucid::gui {

// The rows of a core list; the core says when they changed.
class CoreListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    CoreListModel(int columns, QObject* parent);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;

    // A reset when rows came or went; otherwise a repaint that keeps the scroll position.
    void refresh(std::size_t rows);
    void rowChanged(std::size_t row);
    // During a run rows change faster than anyone can see: they are told in one
    // range when the display is next painted.
    void rowChangedLater(std::size_t row);
    void tellChangedRows();

private:
    int columns_;
    int shownRows_ = 0;
    std::optional<std::pair<std::size_t, std::size_t>> changedRows_;
};

class FileListModel : public CoreListModel {
    Q_OBJECT
public:
    enum Column { NameColumn, SizeColumn, ModifiedColumn, ColumnCount };
    FileListModel(const FileList& files, const LocaleFormats& locale, QObject* parent = nullptr);
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void refresh();

private:
    const FileList& files_;
    const LocaleFormats& locale_;
};

class FolderListModel : public CoreListModel {
    Q_OBJECT
public:
    enum Column { PathColumn, ActionColumn, ColumnCount };
    explicit FolderListModel(const FolderList& folders, QObject* parent = nullptr);
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void refresh();

private:
    const FolderList& folders_;
};

} // namespace pellucid::gui
