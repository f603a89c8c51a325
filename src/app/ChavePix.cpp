/*
 * Reads a typed PIX key by its shape and returns it in the form the bank registers it. A key with
 * '@' is an e-mail, a leading '+' marks a phone, the UUID pattern marks a random key, and anything
 * else is treated as a CPF or CNPJ. Each path returns either the normalized key with an empty
 * error, or an empty key with a message that starts "Chave PIX inválida: ". LePixConfigurado
 * applies the same reading to the values stored in the INI file.
 */
#include "app/ChavePix.h"

#include "common/Ini.h"
#include "customers/DocumentoFiscal.h"
#include "printing/Pix.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

// The longest e-mail the bank's key directory registers.
constexpr qsizetype kMaxEmail = 77;

// Every refusal comes through here, so all messages share the same prefix and leave the key empty.
ChavePixLida recusa(const QString& motivo) {
    return {{}, u"Chave PIX inválida: "_s + motivo};
}

// The directory keeps e-mails in small letters, so a key typed in capitals is the same key.
ChavePixLida email(const QString& chave) {
    // Allows printable ASCII, 0x20 to 0x7E. This is checked before lowercasing, so an accented
    // address gets the accent message rather than the format one.
    static const QRegularExpression foraDoAscii(u"[^\\x{20}-\\x{7E}]"_s);
    static const QRegularExpression forma(
        u"^[a-z0-9.!#$%&'*+/=?^_`{|}~-]+@[a-z0-9-]+(\\.[a-z0-9-]+)*\\.[a-z0-9-]+$"_s);
    if (foraDoAscii.match(chave).hasMatch())
        return recusa(u"o e-mail não pode ter acentos nem cedilha (como em joão ou "
                      "açúcar): o banco só registra e-mails sem eles."_s);
    const QString minusculas = chave.toLower();
    // The length limit is checked on the lowercased text. A 78-character address is refused even
    // when its form is right.
    if (minusculas.size() > kMaxEmail || !forma.match(minusculas).hasMatch())
        return recusa(u"o e-mail deve ter a forma nome@dominio.com.br, com até 77 caracteres."_s);
    return {minusculas, {}};
}

// DDD of two digits without zero, then a number of 8 digits or a mobile of 9.
ChavePixLida telefone(const QString& chave) {
    static const QRegularExpression separadores(u"[\\s().-]"_s);
    // Each DDD digit is 1 to 9. "+55 (13) 99876-5432" becomes "+5513998765432": DDD 13, then 9
    // plus eight digits. A DDD like 10 fails.
    static const QRegularExpression forma(u"^\\+55[1-9]{2}(9\\d{8}|[2-8]\\d{7})$"_s);
    const QString limpa = QString(chave).remove(separadores);
    if (!forma.match(limpa).hasMatch())
        return recusa(u"o telefone deve ser +55 seguido do DDD e do número, "
                      "como +5513998765432."_s);
    return {limpa, {}};
}

ChavePixLida documento(const QString& chave) {
    const QString reduzido = DocumentoReduzido(chave);
    // The check digits are tried first. An 11- or 14-digit input that fails them gets a specific
    // message, and any other length gets the general one.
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
    // The '@' test comes first, so an e-mail is never taken as a phone or a document.
    if (chave.contains(u'@'))
        return email(chave);
    if (chave.startsWith(u'+'))
        return telefone(chave);
    if (aleatoria.match(chave).hasMatch())
        return {chave.toLower(), {}};
    return documento(chave);
}

QString RecusaTextoPix(const QString& digitado, const QString& titulo) {
    // No message for a blank text, or for one whose plain PIX form keeps something. Only a
    // non-blank text whose plain form is empty is refused.
    if (digitado.trimmed().isEmpty() || !TextoPlanoPix(digitado).isEmpty())
        return {};
    return titulo + u": sem os acentos, que o código do PIX não leva, não sobra letra nem "_s +
           u"número. Use letras sem acento, ou deixe o campo em branco para usar o da empresa."_s;
}

PixConfigurado LePixConfigurado(const QString& ini) {
    const QString kPix = u"PIX"_s;
    PixConfigurado pix;
    const QString chave = Le_INI(ini, kPix, u"CHAVE"_s).trimmed();
    // A blank stored key leaves both chave and erro empty, unlike a refused key, which fills erro.
    if (!chave.isEmpty()) {
        const ChavePixLida lida = LeChavePix(chave);
        pix.chave = lida.chave;
        pix.erro = lida.erro;
    }
    const QString nome = Le_INI(ini, kPix, u"NOME"_s).trimmed();
    const QString cidade = Le_INI(ini, kPix, u"CIDADE"_s).trimmed();
    // The name and city are kept as typed, not in their plain form. One whose plain form is empty
    // becomes blank, so the company's own is used.
    pix.nome = TextoPlanoPix(nome).isEmpty() ? QString() : nome;
    pix.cidade = TextoPlanoPix(cidade).isEmpty() ? QString() : cidade;
    return pix;
}
