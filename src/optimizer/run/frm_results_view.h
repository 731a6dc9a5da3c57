// The best-results window on screen: a maximised child of the main window laid out as its
// 9600 x 7200-twip design, the lists and the heading in a fixed-pitch font.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <QRect>

#include <memory>
#include <utility>
#include <vector>

class QMdiArea;
class QMdiSubWindow;

namespace kv {

class FormView;
class FrmResults;

/// The window's widgets, bound to `frmResults` by name.
class FrmResultsView : public QWidget {
public:
    /// The widgets over `form`, which must outlive the view.
    explicit FrmResultsView(FrmResults& form, QWidget* parent = nullptr);
    ~FrmResultsView() override;

    /// The binding (its Problems() names any control without a widget).
    const FormView& Binding() const { return *binding_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    /// A new widget at a design place, moved and sized with the window.
    template <class W> W* Place(const char* name, int left, int top, int width, int height);

    std::unique_ptr<FormView> binding_;
    std::vector<std::pair<QWidget*, QRect>> design_; // each widget's design place, in twips
};

/// The main window's one best-results window: made on first showing, hidden by closing.
class FrmResultsWindow : public QObject {
public:
    /// The window of `form` in `area`.
    FrmResultsWindow(FrmResults& form, QMdiArea* area, QObject* parent = nullptr);

    /// Shows the window maximised and brings it to the front (the run's ShowResults).
    QMdiSubWindow* Show();

private:
    FrmResults& form_;
    QMdiArea* area_;
    QPointer<QMdiSubWindow> sub_;
};

} // namespace kv
