#include "chain/controls/color_list_ctrl.h"

#include <QStyledItemDelegate>

#include "chain/controls/qt_colour.h"

namespace chain {
namespace {

// Draws each cell's text in the colour its colour row holds. Selected rows
// keep the highlight colours so that they stay readable.
class CellColourDelegate : public QStyledItemDelegate {
  public:
    CellColourDelegate(const CellColourTable& colours, QObject* parent)
        : QStyledItemDelegate(parent), m_colours(colours) {}

  protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        if (auto colour = m_colours.cellColour(index.row(), index.column()))
            option->palette.setColor(QPalette::Text, toQColor(*colour));
    }

  private:
    const CellColourTable& m_colours;
};

}  // namespace

CColorListCtrl::CColorListCtrl(QWidget* parent) : CReportList(parent) {
    setItemDelegate(new CellColourDelegate(m_colours, this));
}

std::int64_t CColorListCtrl::SetCellColor(int row, int column, std::uint32_t color) {
    const std::int64_t previous =
        m_colours.setCellColor(row, column, color, itemCount(), columnCount());
    if (previous != CellColourTable::kNothingSet)
        viewport()->update(visualRect(model()->index(row, column)));
    return previous;
}

}  // namespace chain
