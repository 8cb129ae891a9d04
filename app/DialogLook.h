#pragma once
// The look every dialog of the IDE shares.

class QWidget;

// Window background RGB (224, 237, 254) in every colour group.
void setDialogBackground(QWidget *dialog);

// A dialog window whose title bar offers only a close button.
void setCloseButtonOnly(QWidget *dialog);
