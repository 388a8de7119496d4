// The reference of the start benchmark: a Qt program that shows an empty dialog of the given
// size and ends at the first turn of its event loop.
//   bench_bare_dialog WIDTH HEIGHT
#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  QApplication app(argc, argv);
  QDialog dialog;
  dialog.resize(std::atoi(argv[1]), std::atoi(argv[2]));
  dialog.show();
  QTimer::singleShot(0, &dialog, &QDialog::accept);
  return dialog.exec() == QDialog::Accepted ? 0 : 1;
}
