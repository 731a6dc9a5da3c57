// Kelvidore's entry point: the Qt application and the main window.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Kelvidore");
    QMainWindow window;
    window.setWindowTitle("Kelvidore");
    window.showMaximized();
    return QApplication::exec();
}
