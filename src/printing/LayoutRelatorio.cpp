/*
 * Stores a layout's bands and finds controls by band name and control name with linear searches,
 * so edits to captions, visibility and images change the stored control in place. Lookups return
 * pointers into the band vector, valid only until another band is added.
 */
#include "printing/LayoutRelatorio.h"

LayoutRelatorio::LayoutRelatorio(const QString& nome, int largura, const QMargins& margens)
    : nome_(nome), largura_(largura), margens_(margens) {}

// Linear search; of two bands with one name the first wins.
const SecaoRelatorio* LayoutRelatorio::secao(const QString& nome) const {
    for (const SecaoRelatorio& s : secoes_)
        if (s.nome == nome)
            return &s;
    return nullptr;
}

// A band with controls keeps its full height even when all of them are hidden; a missing band
// gives 0, like an empty one.
int LayoutRelatorio::alturaImpressa(const QString& nomeSecao) const {
    const SecaoRelatorio* s = secao(nomeSecao);
    return s && !s->controles.isEmpty() ? s->altura : 0;
}

// One search for the const and the changing look-ups.
template <typename Secoes>
auto* LayoutRelatorio::procura(Secoes& secoes, const QString& secao, const QString& nome) {
    using Ponteiro = decltype(&secoes.first().controles.first());
    // Ponteiro is const ControleRelatorio* for the const vector and ControleRelatorio* otherwise;
    // decltype does not evaluate first(), so an empty vector is fine. Every band with that name is
    // searched, not just the first.
    for (auto& s : secoes) {
        if (s.nome != secao)
            continue;
        for (auto& c : s.controles)
            if (c.nome == nome)
                return Ponteiro{&c};
    }
    // Null when no band of that name holds the control.
    return Ponteiro{};
}

const ControleRelatorio* LayoutRelatorio::controle(const QString& secao,
                                                   const QString& nome) const {
    return procura(secoes_, secao, nome);
}

bool LayoutRelatorio::defineLegenda(const QString& secao, const QString& nome,
                                    const QString& legenda) {
    // Through the non-const secoes_, so the pointer is writable; a Qt container shared with a copy
    // detaches first, so other copies keep their old values.
    ControleRelatorio* c = procura(secoes_, secao, nome);
    if (c)
        c->legenda = legenda;
    return c;
}

bool LayoutRelatorio::defineVisivel(const QString& secao, const QString& nome, bool visivel) {
    ControleRelatorio* c = procura(secoes_, secao, nome);
    if (c)
        c->visivel = visivel;
    return c;
}

bool LayoutRelatorio::defineImagem(const QString& secao, const QString& nome,
                                   const QImage& imagem) {
    ControleRelatorio* c = procura(secoes_, secao, nome);
    if (c)
        c->imagem = imagem;
    return c;
}

// A missing control and an empty caption both give empty text.
QString LayoutRelatorio::legenda(const QString& secao, const QString& nome) const {
    const ControleRelatorio* c = controle(secao, nome);
    return c ? c->legenda : QString();
}

// False for a missing control as well as for a hidden one.
bool LayoutRelatorio::visivel(const QString& secao, const QString& nome) const {
    const ControleRelatorio* c = controle(secao, nome);
    return c && c->visivel;
}
