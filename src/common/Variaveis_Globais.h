#pragma once

#include <QString>
#include <QtGlobal>

// Process-wide state shared by the screens. Every screen reads and writes it directly, as the
// screens hand over to each other through these values.
namespace Variaveis_Globais {

inline QString sTituloSistema;
inline QString sIPServidor;
inline QString sConexao;
inline QString sSQL;
inline QString sPathLogo;
// PIX of the shop (SERVER.INI, section PIX): no key, no PIX on the order document. Name and
// city of the receiver empty mean the company's own.
inline QString sChavePix;
inline QString sNomePix;
inline QString sCidadePix;
inline qint16 iDiasRotativo = 0;
inline qint16 iParcelado = 0;
inline QString sArquivoServidor;
inline bool bConexaoLocal = false;

inline QString sCNPJEmpresa;
inline QString sIEEmpresa;
inline QString sRazaoSocialEmpresa;
inline QString sFantasiaEmpresa;
inline QString sEnderecoEmpresa;
inline QString sNumeroEmpresa;
inline QString sComplementoEmpresa;
inline QString sBairroEmpresa;
inline QString sCidadeEmpresa;
inline QString sUFEmpresa;
inline QString sCEPEmpresa;
inline QString sFoneEmpresa;
inline quint8 iControleAcesso = 0;
inline bool bEstoquePedido = false;
inline quint8 bParamProdutos = 0;

inline QString sUsuarioNome;
inline QString sUsuarioSenha;
inline QString sUsuarioFuncao;
inline quint8 bPermiteDesconto = 0;
inline bool bPermiteAtacado = false;
inline bool bAcessoModulo = false;
inline bool bLoginOk = false;

inline quint8 bClienteParaPedido = 0;
inline quint8 bProdutoParaPedido = 0;
inline quint8 bModoConsultaPedido = 0;
inline quint8 iModoCadastroCliente = 0;

inline double dIdPreVenda = 0;
inline double dCodigoCliente = 0;
inline QString sEnderecoCliente;
inline QString sCidadeCliente;
inline QString sUFCliente;
inline bool bPrecoAtacado = false;
inline double dCodigoProduto = 0;
inline qint16 iDepartamento = 0;
inline double dValorFaturar = 0;
inline qint16 iParcelas = 0;
inline bool bImpressaoResumida = false;
// The 80 mm roll chosen in the print type dialog, on its own printer.
inline bool bImpressaoBobina = false;

// The customer form's country, state and city codes (kept from one opening to the next) and the
// document its duplicate check looked for.
inline double dCodigoPais = 0;
inline double dCodigoUF = 0;
inline double dCodigoCidade = 0;
inline QString sDocumentoCliente;

// Puts every value back to its state before start-up; tests start each case from it.
void Reinicia();

} // namespace Variaveis_Globais
