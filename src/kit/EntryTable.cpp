#include "kit/EntryTable.h"

#include <QHeaderView>
#include <utility>

EntryTable::EntryTable(int rows, int columns, QWidget* parent)
    : QTableWidget(rows, columns, parent) {}

QModelIndex EntryTable::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    const QModelIndex from = currentIndex();
    const QModelIndex to = QTableWidget::moveCursor(action, modifiers);
    if (!from.isValid() || !to.isValid() || (action != MoveNext && action != MovePrevious))
        return to;
    // Cells in the order the user reads them; a step that goes back against
    // Tab's direction (or forward against Shift+Tab's) went round the end.
    const auto place = [this](const QModelIndex& i) {
        return std::pair(verticalHeader()->visualIndex(i.row()),
                         horizontalHeader()->visualIndex(i.column()));
    };
    const bool wrapped = action == MoveNext ? place(to) <= place(from) : place(to) >= place(from);
    return wrapped ? QModelIndex() : to;
}
