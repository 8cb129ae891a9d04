#pragma once
// The switch between the Chinese texts of the program and its embedded English translation:
// reloads the application's one translator, re-translates the main-window form, re-captions the
// project tree and the instruction palette, rebuilds the undo and redo actions, whose text
// prefix is fixed when they are made, and has every open window take the new language (each
// follows it through followLanguage). Stateless: made on the stack for one call.

class LanguageSwitcher
{
public:
    void switchToEnglish();
    void switchToChinese();
    // The fixed items, categories and palette rows of an existing tree get one language's
    // captions; nothing is created, removed or reordered.
    void captionTreesEnglish();
    void captionTreesChinese();
    // Deletes the undo and redo actions and makes them anew in the language now installed.
    void rebuildUndoActions();

private:
    void install();
    void retranslateWindow();
    void retranslateOpenWindows();
};
