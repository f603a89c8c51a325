#pragma once

#include <QString>

// Nobody waits inside a transaction: a message box, a question or a screen shown while one is
// open keeps every other counter waiting on the locks it holds until someone answers. Wherever
// it happens it is a fault: in a test it fails the test; in a counter process of the
// several-terminal run the process ends with it, which fails the run.
void RecusaSeHouverTransacao(const QString& oQueAbriu);

// Every screen the program shows is checked as it opens.
void VigiaTelasComTransacao();
