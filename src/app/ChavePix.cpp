#include "app/ChavePix.h"

#include "customers/DocumentoFiscal.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

// The longest e-mail the bank's key directory registers.
constexpr qsizetype kMaxEmail = 77;

ChavePixLida recusa(const QString& motivo) {
    return {{}, u"Chave PIX inválida: "_s + motivo};
}

ChavePixLida email(const QString& chave) {
    static const QRegularExpression forma(u"^[^@\\s]+@[^@\\s]+\\.[^@\\s]+$"_s);
    if (chave.size() > kMaxEmail || !forma.match(chave).hasMatch())
        return recusa(u"o e-mail deve ter a forma nome@dominio.com.br, com até 77 caracteres."_s);
    return {chave, {}};
}

// DDD of two digits without zero, then a number of 8 digits or a mobile of 9.
ChavePixLida telefone(const QString& chave) {
    static const QRegularExpression separadores(u"[\\s().-]"_s);
    static const QRegularExpression forma(u"^\\+55[1-9]{2}(9\\d{8}|[2-8]\\d{7})$"_s);
    const QString limpa = QString(chave).remove(separadores);
    if (!forma.match(limpa).hasMatch())
        return recusa(u"o telefone deve ser +55 seguido do DDD e do número, "
                      "como +5513998765432."_s);
    return {limpa, {}};
}

ChavePixLida documento(const QString& chave) {
    const QString reduzido = DocumentoReduzido(chave);
    if (reduzido.size() == 11 && CpfValido(reduzido))
        return {reduzido, {}};
    if (reduzido.size() == 14 && CnpjValido(reduzido))
        return {reduzido, {}};
    if (reduzido.size() == 11)
        return recusa(u"os dígitos verificadores do CPF não conferem "
                      "(um telefone começa com +55)."_s);
    if (reduzido.size() == 14)
        return recusa(u"os dígitos verificadores do CNPJ não conferem."_s);
    return recusa(u"informe um CPF, um CNPJ, um e-mail, um telefone (+55 com DDD) "
                  "ou uma chave aleatória."_s);
}

} // namespace

ChavePixLida LeChavePix(const QString& digitada) {
    static const QRegularExpression aleatoria(
        u"^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$"_s,
        QRegularExpression::CaseInsensitiveOption);
    const QString chave = digitada.trimmed();
    if (chave.contains(u'@'))
        return email(chave);
    if (chave.startsWith(u'+'))
        return telefone(chave);
    if (aleatoria.match(chave).hasMatch())
        return {chave.toLower(), {}};
    return documento(chave);
}
