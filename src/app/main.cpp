#include <QApplication>
#include <QLabel>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Corvane Interface");
    QLabel label("Corvane Interface");
    label.show();
    return app.exec();
}
