/*
 * Runs two queries on the shared general source and copies the current row of each into globals:
 * company identity and address from Tb_Usuario, then sales settings from Tb_ConVendas. A failed
 * query returns its error at once, so the first table's values stay loaded when the second fails.
 */
#include "data/ParametrosEmpresa.h"

#include "common/Variaveis_Globais.h"
#include "data/FontesCompartilhadas.h"

using namespace Qt::StringLiterals;

using namespace Variaveis_Globais;

namespace {

// A NULL column leaves the destination unchanged, so an earlier value survives; otherwise the text
// is trimmed.
void leTexto(const RecordSet& rs, const QString& coluna, QString& destino) {
    if (!rs.isNull(coluna))
        destino = rs.value(coluna).toString().trimmed();
}

void leEmpresa(const RecordSet& rs) {
    const std::pair<const char*, QString*> textos[] = {
        {"CNPJ", &sCNPJEmpresa},      {"IE", &sIEEmpresa},
        {"RS", &sRazaoSocialEmpresa}, {"End_Sint", &sEnderecoEmpresa},
        {"N_Sint", &sNumeroEmpresa},  {"Compl", &sComplementoEmpresa},
        {"Bairro", &sBairroEmpresa},  {"Cidade", &sCidadeEmpresa},
        {"UF", &sUFEmpresa},          {"CEP", &sCEPEmpresa},
        {"Fone", &sFoneEmpresa}};
    for (const auto& [coluna, destino] : textos)
        leTexto(rs, QString::fromLatin1(coluna), *destino);
    if (!rs.isNull(u"ConAcesso"_s))
        iControleAcesso = static_cast<quint8>(rs.value(u"ConAcesso"_s).toInt());
}

void leVendas(const RecordSet& rs) {
    leTexto(rs, u"Fantasia"_s, sFantasiaEmpresa);
    // A NULL column counts as on, as does any nonzero number.
    bEstoquePedido = rs.isNull(u"bEstoquePedido"_s) || rs.value(u"bEstoquePedido"_s).toInt() != 0;
    // A NULL column reads as 1.
    bParamProdutos = rs.isNull(u"bProdutos"_s)
                         ? quint8(1)
                         : static_cast<quint8>(rs.value(u"bProdutos"_s).toInt());
}

} // namespace

ResultadoBanco Carrega_Parametros() {
    RecordSource& fonte = Ado().Ado_Geral;
    sSQL = u"SELECT * FROM Tb_Usuario"_s;
    if (!fonte.executa(sSQL))
        return ResultadoDoErro(fonte.lastError());
    // With no row the globals keep what they held.
    if (fonte.recordset()->recordCount() > 0)
        leEmpresa(*fonte.recordset());
    // Closing drops the record set's connection handle and rows before the source runs its next
    // query.
    fonte.recordset()->fecha();

    sSQL = u"SELECT * FROM Tb_ConVendas"_s;
    if (!fonte.executa(sSQL))
        return ResultadoDoErro(fonte.lastError());
    if (fonte.recordset()->recordCount() > 0)
        leVendas(*fonte.recordset());
    fonte.recordset()->fecha();
    return ResultadoBanco::Ok;
}
