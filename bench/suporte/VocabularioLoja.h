/*
 * Holds the fixed word lists a generated building-materials shop is built from: product types with
 * their unit, price range and measure and qualifier groups, plus brands, personal and company
 * names, addresses, notes and per-state data. Each product type names a Medida and a Qualificador.
 * Those enum values select lists of kMedidas and kQualificadores by position, so each enum and its
 * outer list must keep the same order and length. Weighted choices are kept either as parallel
 * lists (kFormasSocietarias with kPesosFormas) or as a field (DadosEstado::peso).
 */
#pragma once

// Words a building-materials shop in Brazil writes into its register. The generator combines
// them, so prefixes and substrings vary the way a shop's own do, and accents are frequent.

#include <QString>
#include <QStringList>
#include <vector>

namespace Vocabulario {

using namespace Qt::StringLiterals;

// Measures and qualifiers come in groups; each kind of product draws from its own.
enum Medida {
    // Position is what counts: mPeso is 0 and goes with the first list of kMedidas, and each later
    // value goes with the list at its own position.
    mPeso,
    mBloco,
    mVergalhao,
    mBitola,
    mCaixa,
    mCola,
    mEletrica,
    mPotencia,
    mQuadro,
    mFixacao,
    mVolume,
    mFerramenta,
    mLixa,
    mPiso,
    mMadeira,
    // Last value, 15, paired with the empty list that closes kMedidas. A new measure group goes
    // before it, together with a new list at the matching place in kMedidas.
    mNenhuma
};
// Seven values matching the seven lists of kQualificadores in order: qBasico is the first list and
// qGeral the last.
enum Qualificador { qBasico, qHidraulica, qEletrica, qMetal, qTinta, qPiso, qGeral };

// One kind of product; its two enum fields tie it to a measure list and a qualifier list.
struct TipoProduto {
    QString nome;
    // Group number. In kTipos it runs from 1 to 8, and rows are sorted by it, with rows of one
    // trade sharing a value (1 for cement, blocks and roofing, 2 for plumbing, and so on up to 8
    // for timber).
    int dep;
    // Upper-case unit code such as SC, UN, KG or M². M² holds a non-ASCII character, so a unit is
    // not always plain ASCII.
    QString un;
    // Lower price bound. In every row of kTipos it is above zero and below precoMax, as a
    // log-scale spread like Sorteio::logUniforme needs, since that divides by the lower bound and
    // takes a logarithm. For 0.8 to 30 it gives as many draws between 0.8 and about 4.9 as between
    // 4.9 and 30.
    double precoMin;
    double precoMax;
    // Selects a list of kMedidas through the enum value's position.
    Medida medida;
    // Selects a list of kQualificadores the same way.
    Qualificador qualificador;
};

// inline makes this a single object for the whole program; a const namespace-scope variable
// without it would be a separate copy in each file that includes the header. Like every table here
// it is built at dynamic initialization, so a static initializer in another file cannot count on
// it being ready.
inline const std::vector<TipoProduto> kTipos = {
    {u"CIMENTO CP II E-32"_s, 1, u"SC"_s, 28, 45, mPeso, qBasico},
    {u"CIMENTO CP IV"_s, 1, u"SC"_s, 30, 48, mPeso, qBasico},
    {u"ARGAMASSA AC-I"_s, 1, u"SC"_s, 9, 22, mPeso, qBasico},
    {u"ARGAMASSA AC-II"_s, 1, u"SC"_s, 18, 35, mPeso, qBasico},
    {u"ARGAMASSA AC-III"_s, 1, u"SC"_s, 30, 60, mPeso, qBasico},
    {u"ARGAMASSA DE ASSENTAMENTO"_s, 1, u"SC"_s, 12, 28, mPeso, qBasico},
    {u"CAL HIDRATADA CH-III"_s, 1, u"SC"_s, 12, 25, mPeso, qBasico},
    {u"AREIA MÉDIA LAVADA"_s, 1, u"SC"_s, 5, 12, mPeso, qBasico},
    {u"PEDRA BRITADA Nº 1"_s, 1, u"SC"_s, 6, 14, mPeso, qBasico},
    {u"BLOCO DE CONCRETO"_s, 1, u"UN"_s, 2, 9, mBloco, qBasico},
    {u"TIJOLO CERÂMICO"_s, 1, u"UN"_s, 0.8, 2.5, mBloco, qBasico},
    {u"TELHA CERÂMICA"_s, 1, u"UN"_s, 1.5, 6, mNenhuma, qBasico},
    {u"TELHA DE FIBROCIMENTO"_s, 1, u"UN"_s, 30, 130, mMadeira, qBasico},
    {u"VERGALHÃO CA-50"_s, 1, u"BR"_s, 15, 140, mVergalhao, qBasico},
    {u"GESSO EM PÓ"_s, 1, u"SC"_s, 15, 40, mPeso, qBasico},
    {u"IMPERMEABILIZANTE"_s, 1, u"UN"_s, 25, 320, mVolume, qGeral},
    {u"REJUNTE FLEXÍVEL"_s, 1, u"KG"_s, 8, 22, mNenhuma, qPiso},
    {u"TUBO PVC"_s, 2, u"PC"_s, 8, 160, mBitola, qHidraulica},
    {u"TUBO PVC SOLDÁVEL"_s, 2, u"PC"_s, 8, 120, mBitola, qHidraulica},
    {u"CONEXÃO PVC"_s, 2, u"UN"_s, 0.8, 30, mBitola, qHidraulica},
    {u"JOELHO 90 PVC"_s, 2, u"UN"_s, 0.8, 25, mBitola, qHidraulica},
    {u"JOELHO 45 PVC"_s, 2, u"UN"_s, 0.8, 25, mBitola, qHidraulica},
    {u"LUVA PVC"_s, 2, u"UN"_s, 0.7, 20, mBitola, qHidraulica},
    {u"TÊ PVC"_s, 2, u"UN"_s, 1, 30, mBitola, qHidraulica},
    {u"CURVA PVC"_s, 2, u"UN"_s, 1.5, 40, mBitola, qHidraulica},
    {u"ADAPTADOR PVC"_s, 2, u"UN"_s, 1, 18, mBitola, qHidraulica},
    {u"BUCHA DE REDUÇÃO"_s, 2, u"UN"_s, 0.8, 15, mBitola, qHidraulica},
    {u"REGISTRO DE GAVETA"_s, 2, u"UN"_s, 25, 180, mBitola, qMetal},
    {u"REGISTRO DE PRESSÃO"_s, 2, u"UN"_s, 30, 220, mBitola, qMetal},
    {u"TORNEIRA DE PAREDE"_s, 2, u"UN"_s, 15, 350, mBitola, qMetal},
    {u"TORNEIRA DE MESA"_s, 2, u"UN"_s, 40, 600, mBitola, qMetal},
    {u"SIFÃO SANFONADO"_s, 2, u"UN"_s, 5, 40, mNenhuma, qHidraulica},
    {u"VÁLVULA DE ESCOAMENTO"_s, 2, u"UN"_s, 8, 90, mBitola, qMetal},
    {u"RALO SIFONADO"_s, 2, u"UN"_s, 6, 70, mBitola, qHidraulica},
    {u"CAIXA D'ÁGUA POLIETILENO"_s, 2, u"UN"_s, 180, 1300, mCaixa, qGeral},
    {u"MANGUEIRA DE JARDIM"_s, 2, u"M"_s, 1.5, 9, mNenhuma, qGeral},
    {u"ADESIVO PLÁSTICO PARA PVC"_s, 2, u"UN"_s, 5, 45, mCola, qGeral},
    {u"VEDA ROSCA"_s, 2, u"UN"_s, 3, 15, mNenhuma, qGeral},
    {u"CHUVEIRO ELÉTRICO"_s, 2, u"UN"_s, 40, 260, mPotencia, qEletrica},
    {u"CABO FLEXÍVEL"_s, 3, u"M"_s, 1, 14, mEletrica, qEletrica},
    {u"FIO SÓLIDO"_s, 3, u"M"_s, 1, 12, mEletrica, qEletrica},
    {u"CABO PP"_s, 3, u"M"_s, 3, 25, mEletrica, qEletrica},
    {u"DISJUNTOR"_s, 3, u"UN"_s, 10, 130, mEletrica, qEletrica},
    {u"TOMADA 2P+T"_s, 3, u"UN"_s, 6, 40, mEletrica, qEletrica},
    {u"INTERRUPTOR SIMPLES"_s, 3, u"UN"_s, 6, 35, mEletrica, qEletrica},
    {u"INTERRUPTOR PARALELO"_s, 3, u"UN"_s, 8, 40, mEletrica, qEletrica},
    {u"LÂMPADA LED BULBO"_s, 3, u"UN"_s, 5, 45, mPotencia, qEletrica},
    {u"LUMINÁRIA DE SOBREPOR"_s, 3, u"UN"_s, 20, 260, mPotencia, qEletrica},
    {u"REFLETOR LED"_s, 3, u"UN"_s, 25, 300, mPotencia, qEletrica},
    {u"ELETRODUTO CORRUGADO"_s, 3, u"M"_s, 1, 6, mBitola, qEletrica},
    {u"QUADRO DE DISTRIBUIÇÃO"_s, 3, u"UN"_s, 30, 320, mQuadro, qEletrica},
    {u"FITA ISOLANTE"_s, 3, u"UN"_s, 3, 25, mNenhuma, qEletrica},
    {u"CONECTOR DE EMENDA"_s, 3, u"UN"_s, 0.5, 12, mEletrica, qEletrica},
    {u"EXTENSÃO ELÉTRICA"_s, 3, u"UN"_s, 15, 90, mMadeira, qEletrica},
    {u"PARAFUSO SEXTAVADO"_s, 4, u"KG"_s, 20, 70, mFixacao, qMetal},
    {u"PARAFUSO PHILLIPS"_s, 4, u"CX"_s, 8, 60, mFixacao, qMetal},
    {u"PARAFUSO PARA MADEIRA"_s, 4, u"CX"_s, 8, 55, mFixacao, qMetal},
    {u"PREGO COM CABEÇA"_s, 4, u"KG"_s, 15, 32, mFixacao, qMetal},
    {u"BUCHA DE NYLON"_s, 4, u"CX"_s, 5, 35, mFixacao, qGeral},
    {u"ARAME RECOZIDO"_s, 4, u"KG"_s, 18, 35, mFixacao, qMetal},
    {u"ARAME GALVANIZADO"_s, 4, u"KG"_s, 20, 45, mFixacao, qMetal},
    {u"DOBRADIÇA"_s, 4, u"UN"_s, 5, 60, mFixacao, qMetal},
    {u"FECHADURA EXTERNA"_s, 4, u"UN"_s, 40, 300, mFerramenta, qMetal},
    {u"FECHADURA INTERNA"_s, 4, u"UN"_s, 35, 250, mFerramenta, qMetal},
    {u"CADEADO"_s, 4, u"UN"_s, 12, 120, mFerramenta, qMetal},
    {u"TRINCO"_s, 4, u"UN"_s, 5, 45, mFerramenta, qMetal},
    {u"PUXADOR"_s, 4, u"UN"_s, 6, 90, mFerramenta, qMetal},
    {u"CORRENTE"_s, 4, u"M"_s, 6, 40, mFixacao, qMetal},
    {u"ABRAÇADEIRA"_s, 4, u"UN"_s, 0.5, 12, mBitola, qMetal},
    {u"TINTA ACRÍLICA"_s, 5, u"UN"_s, 40, 480, mVolume, qTinta},
    {u"TINTA LÁTEX PVA"_s, 5, u"UN"_s, 30, 260, mVolume, qTinta},
    {u"ESMALTE SINTÉTICO"_s, 5, u"UN"_s, 25, 320, mVolume, qTinta},
    {u"VERNIZ MARÍTIMO"_s, 5, u"UN"_s, 30, 280, mVolume, qTinta},
    {u"MASSA CORRIDA PVA"_s, 5, u"UN"_s, 20, 90, mPeso, qGeral},
    {u"MASSA ACRÍLICA"_s, 5, u"UN"_s, 25, 110, mPeso, qGeral},
    {u"SELADOR ACRÍLICO"_s, 5, u"UN"_s, 25, 250, mVolume, qGeral},
    {u"AGUARRÁS"_s, 5, u"UN"_s, 12, 60, mVolume, qGeral},
    {u"THINNER"_s, 5, u"UN"_s, 12, 70, mVolume, qGeral},
    {u"ROLO DE LÃ"_s, 5, u"UN"_s, 10, 60, mFerramenta, qGeral},
    {u"PINCEL"_s, 5, u"UN"_s, 3, 40, mFerramenta, qGeral},
    {u"TRINCHA"_s, 5, u"UN"_s, 4, 45, mFerramenta, qGeral},
    {u"LIXA PARA MASSA"_s, 5, u"UN"_s, 0.8, 4, mLixa, qGeral},
    {u"LIXA D'ÁGUA"_s, 5, u"UN"_s, 1, 5, mLixa, qGeral},
    {u"PISO CERÂMICO"_s, 6, u"CX"_s, 25, 140, mPiso, qPiso},
    {u"PORCELANATO"_s, 6, u"M²"_s, 45, 260, mPiso, qPiso},
    {u"REVESTIMENTO"_s, 6, u"CX"_s, 30, 160, mPiso, qPiso},
    {u"AZULEJO"_s, 6, u"CX"_s, 25, 120, mPiso, qPiso},
    {u"RODAPÉ"_s, 6, u"PC"_s, 4, 35, mPiso, qPiso},
    {u"VASO SANITÁRIO"_s, 6, u"UN"_s, 120, 900, mNenhuma, qPiso},
    {u"CAIXA ACOPLADA"_s, 6, u"UN"_s, 110, 700, mNenhuma, qPiso},
    {u"CUBA DE APOIO"_s, 6, u"UN"_s, 80, 650, mNenhuma, qPiso},
    {u"LAVATÓRIO DE LOUÇA"_s, 6, u"UN"_s, 60, 450, mNenhuma, qPiso},
    {u"TANQUE DE LOUÇA"_s, 6, u"UN"_s, 150, 700, mNenhuma, qPiso},
    {u"ASSENTO SANITÁRIO"_s, 6, u"UN"_s, 25, 220, mNenhuma, qPiso},
    {u"MARTELO UNHA"_s, 7, u"UN"_s, 20, 110, mFerramenta, qGeral},
    {u"ALICATE UNIVERSAL"_s, 7, u"UN"_s, 18, 120, mFerramenta, qGeral},
    {u"CHAVE DE FENDA"_s, 7, u"UN"_s, 5, 40, mFerramenta, qGeral},
    {u"CHAVE PHILLIPS"_s, 7, u"UN"_s, 5, 40, mFerramenta, qGeral},
    {u"SERROTE"_s, 7, u"UN"_s, 25, 120, mFerramenta, qGeral},
    {u"TRENA DE AÇO"_s, 7, u"UN"_s, 12, 90, mFerramenta, qGeral},
    {u"NÍVEL DE ALUMÍNIO"_s, 7, u"UN"_s, 15, 180, mFerramenta, qGeral},
    {u"COLHER DE PEDREIRO"_s, 7, u"UN"_s, 12, 60, mFerramenta, qGeral},
    {u"DESEMPENADEIRA"_s, 7, u"UN"_s, 10, 70, mFerramenta, qGeral},
    {u"CARRINHO DE MÃO"_s, 7, u"UN"_s, 180, 650, mNenhuma, qGeral},
    {u"PÁ DE BICO"_s, 7, u"UN"_s, 30, 110, mFerramenta, qGeral},
    {u"ENXADA"_s, 7, u"UN"_s, 25, 90, mFerramenta, qGeral},
    {u"BROCA PARA CONCRETO"_s, 7, u"UN"_s, 4, 60, mFixacao, qGeral},
    {u"DISCO DE CORTE"_s, 7, u"UN"_s, 3, 40, mFerramenta, qGeral},
    {u"FURADEIRA DE IMPACTO"_s, 7, u"UN"_s, 150, 900, mPotencia, qEletrica},
    {u"ESMERILHADEIRA ANGULAR"_s, 7, u"UN"_s, 180, 950, mPotencia, qEletrica},
    {u"LUVA DE PROTEÇÃO"_s, 7, u"PAR"_s, 3, 35, mNenhuma, qGeral},
    {u"ÓCULOS DE SEGURANÇA"_s, 7, u"UN"_s, 5, 45, mNenhuma, qGeral},
    {u"CAPACETE DE SEGURANÇA"_s, 7, u"UN"_s, 12, 70, mNenhuma, qGeral},
    {u"BOTA DE BORRACHA"_s, 7, u"PAR"_s, 35, 120, mNenhuma, qGeral},
    {u"CAIBRO DE EUCALIPTO"_s, 8, u"PC"_s, 8, 45, mMadeira, qGeral},
    {u"RIPA DE PINUS"_s, 8, u"PC"_s, 3, 20, mMadeira, qGeral},
    {u"VIGA DE PEROBA"_s, 8, u"PC"_s, 40, 260, mMadeira, qGeral},
    {u"TÁBUA DE PINUS"_s, 8, u"PC"_s, 10, 70, mMadeira, qGeral},
    {u"PORTA DE MADEIRA"_s, 8, u"UN"_s, 120, 900, mMadeira, qGeral},
    {u"JANELA DE ALUMÍNIO"_s, 8, u"UN"_s, 180, 1200, mMadeira, qGeral},
    {u"BATENTE DE MADEIRA"_s, 8, u"JG"_s, 60, 280, mMadeira, qGeral},
    {u"FORRO PVC"_s, 8, u"M²"_s, 12, 45, mMadeira, qGeral},
    {u"COMPENSADO NAVAL"_s, 8, u"UN"_s, 60, 420, mMadeira, qGeral},
};

// One list per Medida, in the enum's order, with the final empty list belonging to mNenhuma.
// Decimal marks are commas, and inch sizes end in an escaped double quote. Through Sorteio::um,
// the 13-entry mBitola list maps upper 32 bits of 2^31 to (2^31 × 13) >> 32 = 6, that is 75MM.
inline const std::vector<QStringList> kMedidas = {
    {u"1KG"_s, u"5KG"_s, u"15KG"_s, u"20KG"_s, u"25KG"_s, u"40KG"_s, u"50KG"_s},
    {u"9X19X39"_s, u"14X19X39"_s, u"19X19X39"_s, u"9X19X19"_s, u"11,5X19X29"_s, u"6 FUROS"_s,
     u"8 FUROS"_s},
    {u"5MM"_s, u"6,3MM"_s, u"8MM"_s, u"10MM"_s, u"12,5MM"_s, u"16MM"_s},
    {u"20MM"_s, u"25MM"_s, u"32MM"_s, u"40MM"_s, u"50MM"_s, u"60MM"_s, u"75MM"_s, u"100MM"_s,
     u"150MM"_s, u"1/2\""_s, u"3/4\""_s, u"1\""_s, u"1.1/4\""_s},
    {u"310L"_s, u"500L"_s, u"1000L"_s, u"1500L"_s, u"2000L"_s},
    {u"17G"_s, u"75G"_s, u"175G"_s, u"850G"_s},
    {u"1,5MM²"_s, u"2,5MM²"_s, u"4,0MM²"_s, u"6,0MM²"_s, u"10MM²"_s, u"10A"_s, u"16A"_s, u"20A"_s,
     u"25A"_s, u"32A"_s, u"40A"_s},
    {u"9W"_s, u"12W"_s, u"15W"_s, u"20W"_s, u"30W"_s, u"50W"_s, u"100W"_s, u"550W"_s, u"750W"_s,
     u"5500W"_s, u"7500W"_s},
    {u"4 DISJ"_s, u"8 DISJ"_s, u"12 DISJ"_s, u"16 DISJ"_s, u"24 DISJ"_s},
    {u"3,5X25"_s, u"4,2X32"_s, u"4,8X45"_s, u"5X50"_s, u"6X60"_s, u"1/4X2"_s, u"5/16X3"_s,
     u"3/8X4"_s, u"17X27"_s, u"18X30"_s, u"19X36"_s, u"Nº 6"_s, u"Nº 8"_s, u"Nº 10"_s, u"Nº 18"_s,
     u"3 1/2"_s},
    {u"900ML"_s, u"3,6L"_s, u"18L"_s, u"0,9L"_s, u"1L"_s, u"5L"_s, u"GALÃO 3,6L"_s, u"LATA 18L"_s},
    {u"6\""_s, u"8\""_s, u"10\""_s, u"12\""_s, u"23CM"_s, u"150MM"_s, u"200MM"_s, u"3M"_s, u"5M"_s,
     u"8M"_s, u"27MM"_s, u"40MM"_s, u"CABO DE MADEIRA"_s, u"CABO EMBORRACHADO"_s},
    {u"GRÃO 80"_s, u"GRÃO 100"_s, u"GRÃO 120"_s, u"GRÃO 150"_s, u"GRÃO 220"_s, u"GRÃO 400"_s},
    {u"30X30"_s, u"45X45"_s, u"60X60"_s, u"60X120"_s, u"20X30"_s, u"32X57"_s, u"CX 2,5M²"_s,
     u"CX 2,0M²"_s},
    {u"2,5X5CM"_s, u"5X5CM"_s, u"2,5X10CM"_s, u"3M"_s, u"4M"_s, u"6M"_s, u"2,10X0,70M"_s,
     u"2,10X0,80M"_s, u"2,44X1,10M"_s},
    {},
};

// One list per Qualificador in enum order, from qBasico to qGeral. Words repeat across lists
// (BRANCO, ACETINADO, MARFIM, POLIDO, PRETO), so a word alone does not tell which group it came
// from.
inline const std::vector<QStringList> kQualificadores = {
    {u"ENSACADA"_s, u"A GRANEL"_s, u"INTERNA"_s, u"EXTERNA"_s, u"CINZA"_s, u"BRANCA"_s,
     u"ESTRUTURAL"_s, u"VEDAÇÃO"_s, u"COLONIAL"_s, u"PORTUGUESA"_s, u"ONDULADA"_s},
    {u"SOLDÁVEL"_s, u"ROSCÁVEL"_s, u"ESGOTO"_s, u"ÁGUA FRIA"_s, u"ÁGUA QUENTE"_s, u"PBS"_s,
     u"CPVC"_s, u"SÉRIE NORMAL"_s, u"SÉRIE REFORÇADA"_s, u"BRANCO"_s, u"MARROM"_s},
    {u"BRANCO"_s, u"PRETO"_s, u"AZUL"_s, u"VERMELHO"_s, u"VERDE"_s, u"AMARELO"_s, u"BIVOLT"_s,
     u"127V"_s, u"220V"_s, u"CURVA C"_s, u"MONOPOLAR"_s, u"BIPOLAR"_s, u"TRIPOLAR"_s, u"750V"_s,
     u"COM PLACA"_s, u"SEM PLACA"_s, u"6500K"_s, u"3000K"_s},
    {u"ZINCADO"_s, u"GALVANIZADO"_s, u"CROMADO"_s, u"LATÃO"_s, u"AÇO INOX"_s, u"AÇO CARBONO"_s,
     u"BICROMATIZADO"_s, u"POLIDO"_s, u"NIQUELADO"_s, u"BRUTO"_s},
    {u"BRANCO NEVE"_s,
     u"BRANCO GELO"_s,
     u"PÉROLA"_s,
     u"PALHA"_s,
     u"CAMURÇA"_s,
     u"MARFIM"_s,
     u"AZUL CÉU"_s,
     u"VERDE ÁGUA"_s,
     u"CINZA URBANO"_s,
     u"CONCRETO"_s,
     u"VERMELHO CARDINAL"_s,
     u"PRETO"_s,
     u"TABACO"_s,
     u"MOGNO"_s,
     u"IMBUIA"_s,
     u"INCOLOR"_s,
     u"FOSCO"_s,
     u"ACETINADO"_s,
     u"SEMIBRILHO"_s,
     u"BRILHANTE"_s},
    {u"ACETINADO"_s, u"POLIDO"_s, u"ESMALTADO"_s, u"RETIFICADO"_s, u"BEGE"_s, u"BRANCO"_s,
     u"CINZA PLATINA"_s, u"MARFIM"_s, u"AMADEIRADO"_s, u"MÁRMORE"_s, u"ACABAMENTO A"_s, u"GELO"_s},
    {u"PROFISSIONAL"_s, u"REFORÇADO"_s, u"ECONÔMICO"_s, u"PREMIUM"_s, u"LINHA OURO"_s, u"TOP"_s,
     u"PLUS"_s, u"MAX"_s, u"INDUSTRIAL"_s, u"DOMÉSTICO"_s, u"PESADO"_s, u"LEVE"_s,
     u"CAIXA COM 100"_s, u"CAIXA COM 500"_s, u"UNIDADE"_s},
};

// Twelve product-line words, all upper case like the rest of the product text; ÚNICA is the only
// accented one.
inline const QStringList kLinhas = {u"OURO"_s, u"PRATA"_s, u"CLASSIC"_s, u"PRIME"_s,
                                    u"ECO"_s,  u"FORTE"_s, u"STYLE"_s,   u"MASTER"_s,
                                    u"SLIM"_s, u"PRO"_s,   u"ÚNICA"_s,   u"NOBRE"_s};

// A brand name paired with its short code.
struct Marca {
    QString nome;
    // Three characters in every entry but one, which has two; in one entry the code is the same as
    // the name.
    QString sigla;
};

// Forty brands. Names may hold spaces and accents, while every code is upper-case letters and
// digits only.
inline const std::vector<Marca> kMarcas = {
    {u"TIGRE"_s, u"TIG"_s},      {u"AMANCO"_s, u"AMA"_s},
    {u"KRONA"_s, u"KRO"_s},      {u"DOCOL"_s, u"DOC"_s},
    {u"DECA"_s, u"DEC"_s},       {u"SUVINIL"_s, u"SUV"_s},
    {u"CORAL"_s, u"COR"_s},      {u"QUARTZOLIT"_s, u"QTZ"_s},
    {u"VOTORAN"_s, u"VOT"_s},    {u"TRAMONTINA"_s, u"TRA"_s},
    {u"VONDER"_s, u"VON"_s},     {u"PIAL"_s, u"PIA"_s},
    {u"SIL"_s, u"SIL"_s},        {u"FAME"_s, u"FAM"_s},
    {u"ELGIN"_s, u"ELG"_s},      {u"PAPAIZ"_s, u"PAP"_s},
    {u"GERDAU"_s, u"GER"_s},     {u"STANLEY"_s, u"STA"_s},
    {u"BELGO"_s, u"BEL"_s},      {u"CISER"_s, u"CIS"_s},
    {u"FISCHER"_s, u"FIS"_s},    {u"ELIANE"_s, u"ELI"_s},
    {u"CELITE"_s, u"CEL"_s},     {u"PORTOBELLO"_s, u"POR"_s},
    {u"LORENZETTI"_s, u"LOR"_s}, {u"ASTRA"_s, u"AST"_s},
    {u"FORTLEV"_s, u"FTL"_s},    {u"ATLAS"_s, u"ATL"_s},
    {u"NORTON"_s, u"NOR"_s},     {u"3M"_s, u"3M"_s},
    {u"BOSCH"_s, u"BOS"_s},      {u"MAKITA"_s, u"MAK"_s},
    {u"IRWIN"_s, u"IRW"_s},      {u"EUCATEX"_s, u"EUC"_s},
    {u"BRASILIT"_s, u"BRA"_s},   {u"ALIANÇA"_s, u"ALI"_s},
    {u"SOPRANO"_s, u"SOP"_s},    {u"GLOBAL"_s, u"GLO"_s},
    {u"INCEPA"_s, u"INC"_s},     {u"CERÂMICA SÃO JOÃO"_s, u"CSJ"_s},
};

// Forty-two first names. Spelling variants of one name (LUIZ, LUÍS) are separate entries, so a
// uniform pick yields both spellings.
inline const QStringList kNomesMasculinos = {
    u"JOSÉ"_s,     u"JOÃO"_s,    u"ANTÔNIO"_s, u"FRANCISCO"_s, u"CARLOS"_s,     u"PAULO"_s,
    u"PEDRO"_s,    u"LUCAS"_s,   u"LUIZ"_s,    u"MARCOS"_s,    u"LUÍS"_s,       u"GABRIEL"_s,
    u"RAFAEL"_s,   u"DANIEL"_s,  u"MARCELO"_s, u"BRUNO"_s,     u"EDUARDO"_s,    u"FELIPE"_s,
    u"RAIMUNDO"_s, u"RODRIGO"_s, u"SÉRGIO"_s,  u"FÁBIO"_s,     u"MÁRCIO"_s,     u"ANDRÉ"_s,
    u"VINÍCIUS"_s, u"GUSTAVO"_s, u"CLÁUDIO"_s, u"ROGÉRIO"_s,   u"SEBASTIÃO"_s,  u"JOAQUIM"_s,
    u"BENEDITO"_s, u"OTÁVIO"_s,  u"CÉSAR"_s,   u"HÉLIO"_s,     u"ÉDSON"_s,      u"MAURÍCIO"_s,
    u"NÉLSON"_s,   u"ADÃO"_s,    u"ESTÊVÃO"_s, u"SIMÃO"_s,     u"WELLINGTON"_s, u"JOSUÉ"_s,
};

// Thirty-six first names; some also appear in kSegundosNomes (APARECIDA, LÚCIA).
inline const QStringList kNomesFemininos = {
    u"MARIA"_s,   u"ANA"_s,      u"FRANCISCA"_s, u"ANTÔNIA"_s,   u"ADRIANA"_s, u"JULIANA"_s,
    u"MÁRCIA"_s,  u"FERNANDA"_s, u"PATRÍCIA"_s,  u"ALINE"_s,     u"SANDRA"_s,  u"CAMILA"_s,
    u"AMANDA"_s,  u"BRUNA"_s,    u"JÉSSICA"_s,   u"LETÍCIA"_s,   u"JÚLIA"_s,   u"LUCIANA"_s,
    u"VANESSA"_s, u"MÔNICA"_s,   u"CONCEIÇÃO"_s, u"APARECIDA"_s, u"LÚCIA"_s,   u"SÔNIA"_s,
    u"CLÁUDIA"_s, u"VÂNIA"_s,    u"GLÓRIA"_s,    u"INÊS"_s,      u"CÉLIA"_s,   u"TÂNIA"_s,
    u"BEATRIZ"_s, u"LUÍSA"_s,    u"IRACEMA"_s,   u"RAQUEL"_s,    u"SIMONE"_s,  u"ROSÂNGELA"_s,
};

// Fifteen second names mixing masculine and feminine forms in one list.
inline const QStringList kSegundosNomes = {
    u"APARECIDA"_s, u"DE FÁTIMA"_s, u"DA CONCEIÇÃO"_s, u"CARLOS"_s,  u"HENRIQUE"_s,
    u"EDUARDO"_s,   u"AUGUSTO"_s,   u"LUIZ"_s,         u"ROBERTO"_s, u"PAULA"_s,
    u"CRISTINA"_s,  u"HELENA"_s,    u"REGINA"_s,       u"LÚCIA"_s,   u"JOSÉ"_s,
};

// Sixty surnames. D'ÁVILA holds an apostrophe, as CAIXA D'ÁGUA and LIXA D'ÁGUA in kTipos do, so
// text built from these words has to reach SQL as a bound value or escaped, never pasted into a
// quoted literal.
inline const QStringList kSobrenomes = {
    u"SILVA"_s,    u"SANTOS"_s,     u"OLIVEIRA"_s,    u"SOUZA"_s,    u"RODRIGUES"_s,
    u"FERREIRA"_s, u"ALVES"_s,      u"PEREIRA"_s,     u"LIMA"_s,     u"GOMES"_s,
    u"COSTA"_s,    u"RIBEIRO"_s,    u"MARTINS"_s,     u"CARVALHO"_s, u"ALMEIDA"_s,
    u"LOPES"_s,    u"SOARES"_s,     u"FERNANDES"_s,   u"VIEIRA"_s,   u"BARBOSA"_s,
    u"ROCHA"_s,    u"DIAS"_s,       u"NASCIMENTO"_s,  u"ANDRADE"_s,  u"MOREIRA"_s,
    u"NUNES"_s,    u"MARQUES"_s,    u"MACHADO"_s,     u"MENDES"_s,   u"FREITAS"_s,
    u"CARDOSO"_s,  u"RAMOS"_s,      u"GONÇALVES"_s,   u"SANTANA"_s,  u"TEIXEIRA"_s,
    u"ARAÚJO"_s,   u"CAVALCANTI"_s, u"MONTEIRO"_s,    u"BRANDÃO"_s,  u"CONCEIÇÃO"_s,
    u"ASSUNÇÃO"_s, u"GALVÃO"_s,     u"MAGALHÃES"_s,   u"SIMÕES"_s,   u"FALCÃO"_s,
    u"ROMÃO"_s,    u"PIMENTEL"_s,   u"BITTENCOURT"_s, u"CORRÊA"_s,   u"PRADO"_s,
    u"TAVARES"_s,  u"AZEVEDO"_s,    u"QUEIRÓS"_s,     u"BRAGA"_s,    u"XAVIER"_s,
    u"FONSECA"_s,  u"ÁVILA"_s,      u"D'ÁVILA"_s,     u"ESTEVÃO"_s,  u"LEÃO"_s,
};

// Particles that join the parts of Portuguese names.
inline const QStringList kConectivos = {u"DA"_s, u"DOS"_s, u"DE"_s, u"DAS"_s};

// Thirty trade names; several (BOA VISTA, BELA VISTA, SÃO JOSÉ) are also neighbourhood names in
// kBairros.
inline const QStringList kFantasias = {
    u"HORIZONTE"_s,    u"HORIZONTE AZUL"_s, u"PROGRESSO"_s,    u"ALIANÇA"_s,
    u"BOA VISTA"_s,    u"SÃO JORGE"_s,      u"SÃO JOSÉ"_s,     u"SANTA LUZIA"_s,
    u"NOVA ERA"_s,     u"PLANALTO"_s,       u"ESTRELA"_s,      u"PIONEIRA"_s,
    u"CENTRAL"_s,      u"UNIÃO"_s,          u"VITÓRIA"_s,      u"PARAÍSO"_s,
    u"IPÊ"_s,          u"JATOBÁ"_s,         u"AROEIRA"_s,      u"ITAPUÃ"_s,
    u"ARAGUAIA"_s,     u"TOCANTINS"_s,      u"SOL NASCENTE"_s, u"MONTE SIÃO"_s,
    u"CONQUISTA"_s,    u"BELA VISTA"_s,     u"TERRA FIRME"_s,  u"CASA FORTE"_s,
    u"PEDRA BRANCA"_s, u"CONFIANÇA"_s,
};

// Eighteen lines of business, most of them tied to building.
inline const QStringList kAtividades = {
    u"MATERIAIS DE CONSTRUÇÃO"_s,
    u"CONSTRUTORA"_s,
    u"CONSTRUÇÕES"_s,
    u"ENGENHARIA"_s,
    u"REFORMAS"_s,
    u"EMPREITEIRA"_s,
    u"COMÉRCIO DE TINTAS"_s,
    u"ELÉTRICA"_s,
    u"HIDRÁULICA"_s,
    u"SERVIÇOS"_s,
    u"INCORPORADORA"_s,
    u"MADEIREIRA"_s,
    u"DEPÓSITO"_s,
    u"MÁRMORES E GRANITOS"_s,
    u"VIDRAÇARIA"_s,
    u"SERRALHERIA"_s,
    u"INSTALAÇÕES"_s,
    u"PAISAGISMO"_s,
};

// Legal forms of companies, with how often each appears.
inline const QStringList kFormasSocietarias = {u"LTDA"_s, u"ME"_s,  u"EIRELI"_s,    u"LTDA ME"_s,
                                               u"EPP"_s,  u"S/A"_s, u"& CIA LTDA"_s};
// Paired by position with kFormasSocietarias; both lists have seven entries, and the weights add
// to 100. With Sorteio::ponderado, a draw of 72 passes LTDA (72 − 50 = 22) and ME (22 − 20 = 2),
// then stops at EIRELI because 2 < 8. Changing one list without the other shifts every weight onto
// the wrong form.
inline const std::vector<int> kPesosFormas = {50, 20, 8, 8, 6, 4, 4};

// Repeats act as weights under a uniform pick: RUA, in 3 of the 10 entries, comes out 30% of the
// time and AVENIDA 20%.
inline const QStringList kLogradouros = {u"RUA"_s,     u"RUA"_s,      u"RUA"_s,     u"AVENIDA"_s,
                                         u"AVENIDA"_s, u"TRAVESSA"_s, u"ALAMEDA"_s, u"ESTRADA"_s,
                                         u"RODOVIA"_s, u"PRAÇA"_s};

// Forty street names. None starts with a road kind such as RUA, since kLogradouros lists those
// apart.
inline const QStringList kRuas = {
    u"BARÃO DE JAGUARA"_s,
    u"SETE DE SETEMBRO"_s,
    u"XV DE NOVEMBRO"_s,
    u"DOM PEDRO II"_s,
    u"SANTOS DUMONT"_s,
    u"TIRADENTES"_s,
    u"JOSÉ BONIFÁCIO"_s,
    u"DAS FLORES"_s,
    u"DOS ANDRADAS"_s,
    u"MARECHAL DEODORO"_s,
    u"FLORIANO PEIXOTO"_s,
    u"GETÚLIO VARGAS"_s,
    u"JUSCELINO KUBITSCHEK"_s,
    u"RUI BARBOSA"_s,
    u"CASTRO ALVES"_s,
    u"SÃO JOÃO"_s,
    u"SÃO PAULO"_s,
    u"DA CONCEIÇÃO"_s,
    u"DAS PALMEIRAS"_s,
    u"DOS IPÊS"_s,
    u"DA LIBERDADE"_s,
    u"DA INDEPENDÊNCIA"_s,
    u"PRINCESA ISABEL"_s,
    u"VISCONDE DE MAUÁ"_s,
    u"CORONEL JOAQUIM"_s,
    u"PADRE ANCHIETA"_s,
    u"MONTEIRO LOBATO"_s,
    u"CECÍLIA MEIRELES"_s,
    u"ANITA GARIBALDI"_s,
    u"FRANCISCO GLICÉRIO"_s,
    u"DUQUE DE CAXIAS"_s,
    u"BENJAMIN CONSTANT"_s,
    u"VOLUNTÁRIOS DA PÁTRIA"_s,
    u"DO COMÉRCIO"_s,
    u"DAS ACÁCIAS"_s,
    u"DOS EXPEDICIONÁRIOS"_s,
    u"SÃO BENEDITO"_s,
    u"NOSSA SENHORA APARECIDA"_s,
    u"BELO HORIZONTE"_s,
    u"DAS AMÉRICAS"_s,
};

// Twenty-four neighbourhoods, several sharing words with kRuas or kFantasias.
inline const QStringList kBairros = {
    u"CENTRO"_s,
    u"VILA NOVA"_s,
    u"JARDIM AMÉRICA"_s,
    u"SÃO JOSÉ"_s,
    u"VILA INDUSTRIAL"_s,
    u"JARDIM PAULISTA"_s,
    u"BOA VISTA"_s,
    u"SANTA CRUZ"_s,
    u"CIDADE NOVA"_s,
    u"JARDIM EUROPA"_s,
    u"VILA MARIANA"_s,
    u"BELA VISTA"_s,
    u"PARQUE SÃO JORGE"_s,
    u"JARDIM DAS FLORES"_s,
    u"CONJUNTO HABITACIONAL"_s,
    u"DISTRITO INDUSTRIAL"_s,
    u"VILA ESPERANÇA"_s,
    u"JARDIM IPÊ"_s,
    u"SANTO ANTÔNIO"_s,
    u"NOSSA SENHORA DAS GRAÇAS"_s,
    u"ALTO DA GLÓRIA"_s,
    u"VÁRZEA"_s,
    u"LAGOA SECA"_s,
    u"ZONA RURAL"_s,
};

// Ten address complements mixing words and numbers.
inline const QStringList kComplementos = {
    u"APTO 31"_s, u"APTO 102"_s, u"CASA 2"_s,   u"SALA 4"_s,          u"BLOCO B AP 502"_s,
    u"FUNDOS"_s,  u"LOJA A"_s,   u"GALPÃO 2"_s, u"LOTE 7 QUADRA 3"_s, u"SOBRELOJA"_s};

// Six public mail domains, the only lower-case list in this file, as mail addresses are written.
inline const QStringList kDominios = {u"gmail.com"_s,  u"hotmail.com"_s, u"yahoo.com.br"_s,
                                      u"uol.com.br"_s, u"bol.com.br"_s,  u"outlook.com"_s};

// Six free-text customer notes, upper case with accents like the rest.
inline const QStringList kObsClientes = {
    u"CHEQUE DEVOLVIDO EM 2023"_s, u"FATURAR COM PEDIDO DE COMPRA"_s,
    u"ENTIDADE ISENTA DE ICMS"_s,  u"PEDREIRO, COMPRA PARA OBRAS"_s,
    u"SÓ VENDER À VISTA"_s,        u"CLIENTE DESDE A INAUGURAÇÃO"_s};

// Seven order notes in the same style.
inline const QStringList kObsPedidos = {
    u"ENTREGAR NO PERÍODO DA MANHÃ"_s,   u"CLIENTE RETIRA NA LOJA"_s, u"LIGAR ANTES DE ENTREGAR"_s,
    u"CONFERIR MEDIDAS COM O CLIENTE"_s, u"PAGAMENTO NA ENTREGA"_s,   u"MATERIAL PARA OBRA"_s,
    u"NÃO ACEITA SUBSTITUIÇÃO"_s};

// Eight generic identifications that name no particular customer.
inline const QStringList kIdentificacoesAvulsas = {
    u"CONSUMIDOR"_s, u"BALCÃO"_s, u"CLIENTE BALCÃO"_s, u"CONSUMIDOR FINAL"_s,
    u"ORÇAMENTO"_s,  u"OBRA"_s,   u"RETIRA"_s,         u"ENTREGA"_s};

// One row per state of the sample database: abbreviation, share of customers (per mille),
// capital as the IBGE list spells it, first and last five-digit postal prefix, phone area codes.
struct DadosEstado {
    // Two-letter state abbreviation.
    QString sigla;
    // Shares across kEstados add up to exactly 1000. With Sorteio::ponderado the draw falls below
    // that total, so SP, at 220, comes out 22% of the time and RR, at 3, 0.3%.
    int peso;
    // Mixed case with accents, unlike the upper-case text elsewhere in this file.
    QString capital;
    // Five-digit prefix stored as an int, so leading zeros are lost: SP's 1000 reads 01000 only
    // once it is padded to five digits before being written as text.
    int cepDe;
    // Upper prefix, at or above cepDe in every row. Some ranges are narrow, such as RR's 69300 to
    // 69399.
    int cepAte;
    // Two-digit area codes, at least one in every row, so a pick from this list never meets an
    // empty list.
    std::vector<int> ddds;
};

// Twenty-seven rows sorted by share from largest to smallest. Their postal ranges do not overlap,
// so a prefix belongs to at most one state.
inline const std::vector<DadosEstado> kEstados = {
    {u"SP"_s, 220, u"São Paulo"_s, 1000, 19999, {11, 12, 13, 14, 15, 16, 17, 18, 19}},
    {u"MG"_s, 100, u"Belo Horizonte"_s, 30000, 39999, {31, 32, 33, 34, 35, 37, 38}},
    {u"RJ"_s, 80, u"Rio de Janeiro"_s, 20000, 28999, {21, 22, 24}},
    {u"BA"_s, 70, u"Salvador"_s, 40000, 48999, {71, 73, 74, 75, 77}},
    {u"PR"_s, 55, u"Curitiba"_s, 80000, 87999, {41, 42, 43, 44, 45, 46}},
    {u"RS"_s, 53, u"Porto Alegre"_s, 90000, 99999, {51, 53, 54, 55}},
    {u"PE"_s, 45, u"Recife"_s, 50000, 56999, {81, 87}},
    {u"CE"_s, 43, u"Fortaleza"_s, 60000, 63999, {85, 88}},
    {u"PA"_s, 40, u"Belém"_s, 66000, 68899, {91, 93, 94}},
    {u"SC"_s, 37, u"Florianópolis"_s, 88000, 89999, {47, 48, 49}},
    {u"GO"_s, 34, u"Goiânia"_s, 72800, 76799, {62, 64}},
    {u"MA"_s, 33, u"São Luís"_s, 65000, 65999, {98, 99}},
    {u"AM"_s, 20, u"Manaus"_s, 69000, 69299, {92, 97}},
    {u"ES"_s, 19, u"Vitória"_s, 29000, 29999, {27, 28}},
    {u"PB"_s, 19, u"João Pessoa"_s, 58000, 58999, {83}},
    {u"MT"_s, 18, u"Cuiabá"_s, 78000, 78899, {65, 66}},
    {u"RN"_s, 16, u"Natal"_s, 59000, 59999, {84}},
    {u"AL"_s, 16, u"Maceió"_s, 57000, 57999, {82}},
    {u"PI"_s, 16, u"Teresina"_s, 64000, 64999, {86, 89}},
    {u"DF"_s, 14, u"Brasília"_s, 70000, 72799, {61}},
    {u"MS"_s, 14, u"Campo Grande"_s, 79000, 79999, {67}},
    {u"SE"_s, 11, u"Aracaju"_s, 49000, 49999, {79}},
    {u"RO"_s, 8, u"Porto Velho"_s, 76800, 76999, {69}},
    {u"TO"_s, 8, u"Palmas"_s, 77000, 77999, {63}},
    {u"AC"_s, 4, u"Rio Branco"_s, 69900, 69999, {68}},
    {u"AP"_s, 4, u"Macapá"_s, 68900, 68999, {96}},
    {u"RR"_s, 3, u"Boa Vista"_s, 69300, 69399, {95}},
};

} // namespace Vocabulario
