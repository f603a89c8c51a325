#pragma once

// The program speaks Brazilian Portuguese whatever the machine's language: numbers, money and
// dates, and the texts Qt itself shows (the file dialog of "Salvar PDF", the right-click menu
// of a text box). Called once at start, before the first window.
void DefineIdiomaPortugues();
