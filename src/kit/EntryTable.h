#pragma once

#include <QTableWidget>

// A table of cells to fill in. Tab and Shift+Tab go from cell to cell and,
// past its last cell (or before its first), on to the window's next (or
// previous) control; a plain table would begin again at its other end and
// hold the keyboard for ever.
class EntryTable : public QTableWidget {
    Q_OBJECT

public:
    EntryTable(int rows, int columns, QWidget* parent = nullptr);

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
};
