#pragma once

#include <QDialog>
#include <QString>
#include <vector>

class QLineEdit;

namespace chain {

// A dialog of needle-number fields, each a whole number in 1..256. OK keeps
// the dialog open, naming the field and the range, while one is not.
class NeedleFieldsDlg : public QDialog {
    Q_OBJECT
  public:
    void accept() override;

  protected:
    struct Field {
        QLineEdit* edit;
        QString label;  // named in the range message
        int value;
    };

    NeedleFieldsDlg(const QString& caption, QWidget* parent);
    QLineEdit* addField(const QString& objectName, const QString& label, int start);
    int value(std::size_t field) const { return m_fields[field].value; }
    // Checks what the fields say together; false keeps the dialog open.
    virtual bool acceptValues() { return true; }
    void refuse(std::size_t field, std::string_view message);

  private:
    std::vector<Field> m_fields;
};

// Dialog 188: repeat needles From..To along the current track.
// After exec() returns Accepted the caller reads from() and to().
class CRepCopyDlg : public NeedleFieldsDlg {
    Q_OBJECT
  public:
    explicit CRepCopyDlg(QWidget* parent = nullptr);
    int from() const { return value(0); }
    int to() const { return value(1); }

  protected:
    bool acceptValues() override;
};

// Dialog 191: lay needles Copy..to over needles Paste..to.
// After exec() returns Accepted the caller reads the four values.
class CLocCopyDlg : public NeedleFieldsDlg {
    Q_OBJECT
  public:
    explicit CLocCopyDlg(QWidget* parent = nullptr);
    int copyFrom() const { return value(0); }
    int copyTo() const { return value(1); }
    int pasteFrom() const { return value(2); }
    int pasteTo() const { return value(3); }

  protected:
    bool acceptValues() override;
};

}  // namespace chain
