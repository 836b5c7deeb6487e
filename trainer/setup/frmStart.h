#pragma once
#include <QWidget>

// The setup window (being built: for now an empty window with the caption).
class frmStart : public QWidget {
    Q_OBJECT
public:
    explicit frmStart(QWidget* parent = nullptr);
    // Creates, shows and hands the window to Qt (it deletes itself when closed).
    static frmStart* MostraNuova();
};
