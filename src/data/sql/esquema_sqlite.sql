-- Zentara embedded database (SQLite): the back-office tables as a shop's Norq database has them
-- before this program first starts. The version column of Tb_Usuario and the item columns
-- bEstoque, Desconto_Item, Total_Item and Estoque_baixado are left out on purpose: the schema
-- upgrade adds them at the first start, exactly as it does on an existing shop database.
--
-- Dates are TEXT in ISO form 'yyyy-MM-dd', the form Qt gives a bound QDate, so that comparisons
-- and half-open date ranges work as plain text comparisons.
-- Columns the program searches or compares by name use NOCASE, matching the case-insensitive
-- collation of the SQL Server installations (SQLite folds ASCII letters only).

-- Company data: only the first row is read.
CREATE TABLE Tb_Usuario (
    CNPJ       VARCHAR(18),
    IE         VARCHAR(20),
    RS         VARCHAR(60),
    End_Sint   VARCHAR(60),
    N_Sint     VARCHAR(10),
    Compl      VARCHAR(30),
    Bairro     VARCHAR(40),
    Cidade     VARCHAR(40),
    UF         VARCHAR(2),
    CEP        VARCHAR(10),
    Fone       VARCHAR(14),
    ConAcesso  INTEGER
);

-- Sales settings: only the first row is read.
CREATE TABLE Tb_ConVendas (
    Fantasia        VARCHAR(60),
    bEstoquePedido  INTEGER,
    bProdutos       INTEGER
);

CREATE TABLE TB_COLABORADOR (
    ID_Colaborador  INTEGER PRIMARY KEY,
    NOME            VARCHAR(50) COLLATE NOCASE,
    Senha           VARCHAR(20),
    Funcao          VARCHAR(20) COLLATE NOCASE,
    bDesconto       INTEGER,
    bWholesale      INTEGER,
    bZentara        INTEGER
);

CREATE TABLE CLIENTES (
    ID_CODIGO        INTEGER PRIMARY KEY AUTOINCREMENT,
    NOME             VARCHAR(80) COLLATE NOCASE,
    CPF              VARCHAR(18),
    Tipo_Cli         INTEGER,
    IE               VARCHAR(14),
    Isento_ICMS      INTEGER,
    SUFRAMA          VARCHAR(28),
    email            VARCHAR(28),
    Endereco         VARCHAR(34),
    Numero           VARCHAR(34),
    Complemento      VARCHAR(34),
    Bairro           VARCHAR(34),
    CEP              VARCHAR(10),
    Cod_Pais         INTEGER,
    Pais             VARCHAR(40),
    Cod_UF           INTEGER,
    UF               VARCHAR(2),
    Cod_Cidade       INTEGER,
    CIDADE           VARCHAR(60),
    TELEFONE         VARCHAR(14),
    FAX              VARCHAR(14),
    Status           VARCHAR(10),
    Mat_Cartao       VARCHAR(34),
    DP               VARCHAR(34),
    Data_Nascimento  TEXT,
    Data_Cadastro    TEXT,
    Contato          VARCHAR(28),
    OBS              VARCHAR(255),
    tipo_preco       INTEGER
);

CREATE INDEX IX_CLIENTES_NOME ON CLIENTES (NOME COLLATE NOCASE);
CREATE INDEX IX_CLIENTES_CPF ON CLIENTES (CPF);

CREATE TABLE Tb_Pais (
    Cod_Pais   INTEGER PRIMARY KEY,
    Nome_Pais  VARCHAR(40) COLLATE NOCASE
);

CREATE TABLE Tb_UF (
    Cod_UF    INTEGER PRIMARY KEY,
    Nome_UF   VARCHAR(2) COLLATE NOCASE,
    Cod_Pais  INTEGER
);

CREATE INDEX IX_Tb_UF_Cod_Pais ON Tb_UF (Cod_Pais);

CREATE TABLE Tb_Cidade (
    Cod_Cidade   INTEGER PRIMARY KEY,
    Nome_Cidade  VARCHAR(60) COLLATE NOCASE,
    Cod_UF       INTEGER
);

CREATE INDEX IX_Tb_Cidade_Cod_UF ON Tb_Cidade (Cod_UF);

-- Fiscal documents issued by the shop's other programs; the customer's document is kept as
-- digits only.
CREATE TABLE Tb_Cupom (
    ID_Cupom  INTEGER PRIMARY KEY AUTOINCREMENT,
    DOC       VARCHAR(14)
);

CREATE TABLE Tb_NFe (
    ID_NFe          INTEGER PRIMARY KEY AUTOINCREMENT,
    Codigo_Cliente  VARCHAR(14)
);

-- Codigo has up to 13 digits (EAN-13), which an INTEGER key holds exactly.
CREATE TABLE PRODUTOS (
    Codigo               INTEGER PRIMARY KEY,
    Descricao            VARCHAR(40) COLLATE NOCASE,
    ABREVIACAO           VARCHAR(20),
    REFERENCIA           VARCHAR(30) COLLATE NOCASE,
    Situacao_Tributaria  INTEGER,
    DEP                  INTEGER,
    UN                   VARCHAR(6),
    PRECO                REAL,
    Preco_Atacado        REAL,
    IAT                  REAL,
    IPPT                 REAL
);

-- The lookup's order with the reference beside it: the lists a search scans are read from the
-- index alone, and a reference searched before they are in is matched there too.
CREATE INDEX IX_PRODUTOS_Descricao ON PRODUTOS (Descricao COLLATE NOCASE, Codigo, REFERENCIA);
CREATE INDEX IX_PRODUTOS_REFERENCIA ON PRODUTOS (REFERENCIA COLLATE NOCASE);

CREATE TABLE Tb_Estoque (
    Codigo    INTEGER NOT NULL UNIQUE,
    QD        REAL,
    Dt_Venda  TEXT
);

-- Endereco is declared with the width the upgrade gives it on SQL Server: SQLite cannot alter a
-- column, and ignores the length anyway.
CREATE TABLE Tb_PreVenda (
    ID_PreVenda     INTEGER PRIMARY KEY AUTOINCREMENT,
    Identificacao   VARCHAR(50) COLLATE NOCASE,
    Data            TEXT,
    Codigo_Cliente  INTEGER,
    Nome            VARCHAR(50),
    Doc             VARCHAR(18),
    IE              VARCHAR(14),
    Telefone        VARCHAR(14),
    Endereco        VARCHAR(150),
    Cidade          VARCHAR(60),
    UF              VARCHAR(2),
    Total_Produtos  REAL,
    Desconto        REAL,
    Total_Venda     REAL,
    Total_NF        REAL,
    Emissao         INTEGER NOT NULL DEFAULT 0,
    Tecnologia      INTEGER NOT NULL DEFAULT 0,
    Status          INTEGER NOT NULL DEFAULT 0,
    Vendedor        VARCHAR(50) COLLATE NOCASE,
    Obs             VARCHAR(255),
    Forma_Pgto      VARCHAR(10),
    Condicao_Pgto   VARCHAR(10),
    Parcelas_Pgto   VARCHAR(2),
    sN_Doc          VARCHAR(500)
);

-- The order search reads a period with its salesperson, identification and total from the
-- index alone: a year of a large shop's orders is counted and summed without touching the rows.
CREATE INDEX IX_Tb_PreVenda_Data ON Tb_PreVenda (Data, Status, Vendedor, Identificacao, Total_NF);

CREATE TABLE Tb_PrevendaXItem (
    ID_Item         INTEGER PRIMARY KEY AUTOINCREMENT,
    ID_Prevenda     INTEGER,
    Codigo          INTEGER,
    Descricao       VARCHAR(50),
    Qd              REAL,
    Valor_Unitario  REAL,
    Valor_Total     REAL,
    Data            TEXT,
    DEP             INTEGER
);

CREATE INDEX IX_Tb_PrevendaXItem_ID_Prevenda ON Tb_PrevendaXItem (ID_Prevenda);

CREATE TABLE Tb_Duplicatas_NFe (
    ID_Duplicata      INTEGER PRIMARY KEY AUTOINCREMENT,
    ID_PreVenda       INTEGER,
    Numero_Duplicata  VARCHAR(20),
    Codigo_Cliente    INTEGER,
    DATA              TEXT,
    Data_Vencimento   TEXT,
    Valor             REAL
);

CREATE INDEX IX_Tb_Duplicatas_NFe_ID_PreVenda ON Tb_Duplicatas_NFe (ID_PreVenda);
