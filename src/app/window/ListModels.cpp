#include "app/window/ListModels.h"

#include "app/window/Dialogs.h"
#include "app/window/Icons.h"
#include "filelist/FileList.h"
#include "platform/Locale.h"
#include "multi/FolderList.h"

namespace pellucid::gui {

namespace {

// Rows without a state keep the icon's room, so every name starts at the same place.
QIcon iconOrBlank(TEntryState state)
{
    static const QIcon blank = [] {
        QPixmap empty(16, 16);
        empty.fill(Qt::transparent);
        return QIcon(empty);
    }();
    const QIcon icon = stateIcon(state);
    return icon.isNull() ? blank : icon;
}

} // namespace

CoreListModel::CoreListModel(int columns, QObject* parent) : QAbstractTableModel(parent), columns_(columns)
{
}

int CoreListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : shownRows_;
}

int CoreListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : columns_;
}

void CoreListModel::refresh(std::size_t rows)
{
    if (static_cast<int>(rows) != shownRows_) {
        beginResetModel();
        shownRows_ = static_cast<int>(rows);
        endResetModel();
    } else if (shownRows_ > 0) {
        emit dataChanged(index(0, 0), index(shownRows_ - 1, columns_ - 1));
    }
}

void CoreListModel::rowChanged(std::size_t row)
{
    if (static_cast<int>(row) < shownRows_)
        emit dataChanged(index(static_cast<int>(row), 0), index(static_cast<int>(row), columns_ - 1));
}

void CoreListModel::rowChangedLater(std::size_t row)
{
    changedRows_ = changedRows_ ? std::pair(std::min(changedRows_->first, row), std::max(changedRows_->second, row))
                                : std::pair(row, row);
}

void CoreListModel::tellChangedRows()
{
    const auto rows = std::exchange(changedRows_, std::nullopt);
    if (!rows || static_cast<int>(rows->first) >= shownRows_)
        return;
    const int last = std::min(static_cast<int>(rows->second), shownRows_ - 1);
    emit dataChanged(index(static_cast<int>(rows->first), 0), index(last, columns_ - 1));
}

FileListModel::FileListModel(const FileList& files, const LocaleFormats& locale, QObject* parent)
    : CoreListModel(ColumnCount, parent), files_(files), locale_(locale)
{
    refresh();
}

void FileListModel::refresh()
{
    CoreListModel::refresh(files_.size());
}

QVariant FileListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= static_cast<int>(files_.size()))
        return {};
    const TFileEntry& entry = files_[static_cast<std::size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case NameColumn: return shownName(entry.Name);
        case SizeColumn: return toQt(sizeTextOf(entry, locale_));
        case ModifiedColumn: return toQt(modifiedTextOf(entry, locale_));
        }
        break;
    case Qt::DecorationRole:
        if (index.column() == NameColumn)
            return iconOrBlank(entry.State);
        break;
    case Qt::ToolTipRole:
        if (!entry.Note.empty())
            return shownName(entry.Note.text());
        break;
    case Qt::TextAlignmentRole:
        return int(index.column() == NameColumn ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter;
    }
    return {};
}

QVariant FileListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    if (role == Qt::DisplayRole) {
        static const char* const captions[] = {"Name", "Size", "Modified"};
        return QString(captions[section]);
    }
    if (role == Qt::TextAlignmentRole)
        return int(section == NameColumn ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter;
    return {};
}

FolderListModel::FolderListModel(const FolderList& folders, QObject* parent)
    : CoreListModel(ColumnCount, parent), folders_(folders)
{
    refresh();
}

void FolderListModel::refresh()
{
    CoreListModel::refresh(folders_.size());
}

QVariant FolderListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= static_cast<int>(folders_.size()))
        return {};
    const TFolderEntry& row = folders_[static_cast<std::size_t>(index.row())];
    if (role == Qt::DisplayRole)
        return index.column() == PathColumn ? shownName(row.Path) : toQt(row.Action);
    if (role == Qt::DecorationRole && index.column() == PathColumn)
        return iconOrBlank(row.State);
    if (role == Qt::ToolTipRole && !row.Note.empty())
        return shownName(row.Note);
    return {};
}

QVariant FolderListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return QString(section == PathColumn ? "Folder Name" : "Action to be taken");
    return {};
}

} // namespace pellucid::gui
