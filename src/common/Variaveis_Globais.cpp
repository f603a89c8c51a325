/*
 * Resets the shared program state: Reinicia gives every variable declared in the header back its
 * initial value, emptying the strings and zeroing the numbers and flags.
 */
#include "common/Variaveis_Globais.h"

namespace Variaveis_Globais {

void Reinicia() {
    sTituloSistema.clear();
    sIPServidor.clear();
    sConexao.clear();
    sSQL.clear();
    sPathLogo.clear();
    sChavePix.clear();
    sNomePix.clear();
    sCidadePix.clear();
    iDiasRotativo = 0;
    iParcelado = 0;
    sArquivoServidor.clear();
    bConexaoLocal = false;
    // The strings not reset one by one above are cleared through this list. A variable added to
    // the header needs a line here, or one test case sees what the previous one left.
    for (QString* s :
         {&sCNPJEmpresa, &sIEEmpresa, &sRazaoSocialEmpresa, &sFantasiaEmpresa, &sEnderecoEmpresa,
          &sNumeroEmpresa, &sComplementoEmpresa, &sBairroEmpresa, &sCidadeEmpresa, &sUFEmpresa,
          &sCEPEmpresa, &sFoneEmpresa, &sUsuarioNome, &sUsuarioSenha, &sUsuarioFuncao,
          &sEnderecoCliente, &sCidadeCliente, &sUFCliente, &sDocumentoCliente})
        s->clear();
    iControleAcesso = 0;
    bEstoquePedido = false;
    bParamProdutos = 0;
    bPermiteDesconto = 0;
    bPermiteAtacado = false;
    bAcessoModulo = false;
    bLoginOk = false;
    bClienteParaPedido = 0;
    bProdutoParaPedido = 0;
    bModoConsultaPedido = 0;
    iModoCadastroCliente = 0;
    dIdPreVenda = 0;
    dCodigoCliente = 0;
    bPrecoAtacado = false;
    dCodigoProduto = 0;
    iDepartamento = 0;
    dValorFaturar = 0;
    iParcelas = 0;
    bImpressaoResumida = false;
    bImpressaoBobina = false;
    dCodigoPais = 0;
    dCodigoUF = 0;
    dCodigoCidade = 0;
}

} // namespace Variaveis_Globais
