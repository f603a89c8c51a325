-- Zentara reference schema for a new SQL Server installation (catalog Norq).
--
-- The database must use a case-insensitive collation such as Latin1_General_CI_AI: the program
-- spells several table and column names in more than one case (Tb_PreVenda / Tb_Prevenda,
-- TB_Usuario / Tb_Usuario, ...) and compares names and texts without regard to case.
-- The database is created with that collation when it does not exist yet; an existing catalog
-- keeps its own, so check it with SELECT DATABASEPROPERTYEX('Norq', 'Collation').
--
-- Like a shop's existing back-office database, this schema does not have the version column
-- Tb_Usuario.Versao_Dados_Zentara nor the item columns bEstoque, Desconto_Item, Total_Item and
-- Estoque_baixado, and Tb_Prevenda.Endereco is still nvarchar(50): the schema upgrade that the
-- program runs at its first start makes those changes.
--
-- Every object is created only when absent, so the script can be run again safely.
-- Run with sqlcmd (it understands the GO separators), for example:
--   sqlcmd -S HOST -U sa -i esquema_sqlserver.sql

IF DB_ID(N'Norq') IS NULL
    CREATE DATABASE Norq COLLATE Latin1_General_CI_AI;
GO

USE Norq;
GO

-- Company data: only the first row is read.
IF OBJECT_ID(N'dbo.Tb_Usuario', N'U') IS NULL
CREATE TABLE dbo.Tb_Usuario (
    CNPJ       NVARCHAR(18) NULL,
    IE         NVARCHAR(20) NULL,
    RS         NVARCHAR(60) NULL,
    End_Sint   NVARCHAR(60) NULL,
    N_Sint     NVARCHAR(10) NULL,
    Compl      NVARCHAR(30) NULL,
    Bairro     NVARCHAR(40) NULL,
    Cidade     NVARCHAR(40) NULL,
    UF         NVARCHAR(2)  NULL,
    CEP        NVARCHAR(10) NULL,
    Fone       NVARCHAR(14) NULL,
    ConAcesso  TINYINT      NULL
);
GO

-- Sales settings: only the first row is read.
IF OBJECT_ID(N'dbo.Tb_ConVendas', N'U') IS NULL
CREATE TABLE dbo.Tb_ConVendas (
    Fantasia        NVARCHAR(60) NULL,
    bEstoquePedido  BIT          NULL,
    bProdutos       TINYINT      NULL
);
GO

IF OBJECT_ID(N'dbo.TB_COLABORADOR', N'U') IS NULL
CREATE TABLE dbo.TB_COLABORADOR (
    ID_Colaborador  INT          NOT NULL CONSTRAINT PK_TB_COLABORADOR PRIMARY KEY,
    NOME            NVARCHAR(50) NULL,
    Senha           NVARCHAR(20) NULL,
    Funcao          NVARCHAR(20) NULL,
    bDesconto       TINYINT      NULL,
    bWholesale      BIT          NULL,
    bZentara        BIT          NULL
);
GO

IF OBJECT_ID(N'dbo.CLIENTES', N'U') IS NULL
CREATE TABLE dbo.CLIENTES (
    ID_CODIGO        INT IDENTITY(1,1) NOT NULL CONSTRAINT PK_CLIENTES PRIMARY KEY,
    NOME             NVARCHAR(80)  NULL,
    CPF              NVARCHAR(18)  NULL,
    Tipo_Cli         SMALLINT      NULL,
    IE               NVARCHAR(14)  NULL,
    Isento_ICMS      SMALLINT      NULL,
    SUFRAMA          NVARCHAR(28)  NULL,
    email            NVARCHAR(28)  NULL,
    Endereco         NVARCHAR(34)  NULL,
    Numero           NVARCHAR(34)  NULL,
    Complemento      NVARCHAR(34)  NULL,
    Bairro           NVARCHAR(34)  NULL,
    CEP              NVARCHAR(10)  NULL,
    Cod_Pais         INT           NULL,
    Pais             NVARCHAR(40)  NULL,
    Cod_UF           INT           NULL,
    UF               NVARCHAR(2)   NULL,
    Cod_Cidade       INT           NULL,
    CIDADE           NVARCHAR(60)  NULL,
    TELEFONE         NVARCHAR(14)  NULL,
    FAX              NVARCHAR(14)  NULL,
    Status           NVARCHAR(10)  NULL,
    Mat_Cartao       NVARCHAR(34)  NULL,
    DP               NVARCHAR(34)  NULL,
    Data_Nascimento  DATETIME      NULL,
    Data_Cadastro    DATETIME      NULL,
    Contato          NVARCHAR(28)  NULL,
    OBS              NVARCHAR(255) NULL,
    tipo_preco       BIT           NULL
);
GO

IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'IX_CLIENTES_NOME' AND object_id = OBJECT_ID(N'dbo.CLIENTES'))
    CREATE INDEX IX_CLIENTES_NOME ON dbo.CLIENTES (NOME);
GO

IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'IX_CLIENTES_CPF' AND object_id = OBJECT_ID(N'dbo.CLIENTES'))
    CREATE INDEX IX_CLIENTES_CPF ON dbo.CLIENTES (CPF);
GO

IF OBJECT_ID(N'dbo.Tb_Pais', N'U') IS NULL
CREATE TABLE dbo.Tb_Pais (
    Cod_Pais   INT          NOT NULL CONSTRAINT PK_Tb_Pais PRIMARY KEY,
    Nome_Pais  NVARCHAR(40) NULL
);
GO

IF OBJECT_ID(N'dbo.Tb_UF', N'U') IS NULL
CREATE TABLE dbo.Tb_UF (
    Cod_UF    INT         NOT NULL CONSTRAINT PK_Tb_UF PRIMARY KEY,
    Nome_UF   NVARCHAR(2) NULL,
    Cod_Pais  INT         NULL
);
GO

IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'IX_Tb_UF_Cod_Pais' AND object_id = OBJECT_ID(N'dbo.Tb_UF'))
    CREATE INDEX IX_Tb_UF_Cod_Pais ON dbo.Tb_UF (Cod_Pais);
GO

IF OBJECT_ID(N'dbo.Tb_Cidade', N'U') IS NULL
CREATE TABLE dbo.Tb_Cidade (
    Cod_Cidade   INT          NOT NULL CONSTRAINT PK_Tb_Cidade PRIMARY KEY,
    Nome_Cidade  NVARCHAR(60) NULL,
    Cod_UF       INT          NULL
);
GO

IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'IX_Tb_Cidade_Cod_UF' AND object_id = OBJECT_ID(N'dbo.Tb_Cidade'))
    CREATE INDEX IX_Tb_Cidade_Cod_UF ON dbo.Tb_Cidade (Cod_UF);
GO

-- Fiscal documents issued by the shop's other programs; the customer's document is kept as
-- digits only.
IF OBJECT_ID(N'dbo.Tb_Cupom', N'U') IS NULL
CREATE TABLE dbo.Tb_Cupom (
    ID_Cupom  INT IDENTITY(1,1) NOT NULL CONSTRAINT PK_Tb_Cupom PRIMARY KEY,
    DOC       NVARCHAR(14) NULL
);
GO

IF OBJECT_ID(N'dbo.Tb_NFe', N'U') IS NULL
CREATE TABLE dbo.Tb_NFe (
    ID_NFe          INT IDENTITY(1,1) NOT NULL CONSTRAINT PK_Tb_NFe PRIMARY KEY,
    Codigo_Cliente  NVARCHAR(14) NULL
);
GO

-- Codigo has up to 13 digits (EAN-13), more than an INT holds.
IF OBJECT_ID(N'dbo.PRODUTOS', N'U') IS NULL
CREATE TABLE dbo.PRODUTOS (
    Codigo               BIGINT       NOT NULL CONSTRAINT PK_PRODUTOS PRIMARY KEY,
    Descricao            NVARCHAR(40) NULL,
    ABREVIACAO           NVARCHAR(20) NULL,
    REFERENCIA           NVARCHAR(30) NULL,
    Situacao_Tributaria  SMALLINT     NULL,
    DEP                  SMALLINT     NULL,
    UN                   NVARCHAR(6)  NULL,
    PRECO                FLOAT        NULL,
    Preco_Atacado        FLOAT        NULL,
    IAT                  FLOAT        NULL,
    IPPT                 FLOAT        NULL
);
GO

-- The lookup's order with the reference beside it: its search lists are read from the index.
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'IX_PRODUTOS_Descricao' AND object_id = OBJECT_ID(N'dbo.PRODUTOS'))
    CREATE INDEX IX_PRODUTOS_Descricao ON dbo.PRODUTOS (Descricao, Codigo) INCLUDE (REFERENCIA);
GO

IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'IX_PRODUTOS_REFERENCIA' AND object_id = OBJECT_ID(N'dbo.PRODUTOS'))
    CREATE INDEX IX_PRODUTOS_REFERENCIA ON dbo.PRODUTOS (REFERENCIA);
GO

IF OBJECT_ID(N'dbo.Tb_Estoque', N'U') IS NULL
CREATE TABLE dbo.Tb_Estoque (
    Codigo    BIGINT   NOT NULL CONSTRAINT UQ_Tb_Estoque_Codigo UNIQUE,
    QD        FLOAT    NULL,
    Dt_Venda  DATETIME NULL
);
GO

IF OBJECT_ID(N'dbo.Tb_PreVenda', N'U') IS NULL
CREATE TABLE dbo.Tb_PreVenda (
    ID_PreVenda     INT IDENTITY(1,1) NOT NULL CONSTRAINT PK_Tb_PreVenda PRIMARY KEY,
    Identificacao   NVARCHAR(50)  NULL,
    Data            DATETIME      NULL,
    Codigo_Cliente  INT           NULL,
    Nome            NVARCHAR(50)  NULL,
    Doc             NVARCHAR(18)  NULL,
    IE              NVARCHAR(14)  NULL,
    Telefone        NVARCHAR(14)  NULL,
    Endereco        NVARCHAR(50)  NULL,
    Cidade          NVARCHAR(60)  NULL,
    UF              NVARCHAR(2)   NULL,
    Total_Produtos  FLOAT         NULL,
    Desconto        FLOAT         NULL,
    Total_Venda     FLOAT         NULL,
    Total_NF        FLOAT         NULL,
    Emissao         SMALLINT      NOT NULL CONSTRAINT DF_Tb_PreVenda_Emissao DEFAULT 0,
    Tecnologia      SMALLINT      NOT NULL CONSTRAINT DF_Tb_PreVenda_Tecnologia DEFAULT 0,
    Status          SMALLINT      NOT NULL CONSTRAINT DF_Tb_PreVenda_Status DEFAULT 0,
    Vendedor        NVARCHAR(50)  NULL,
    Obs             NVARCHAR(255) NULL,
    Forma_Pgto      NVARCHAR(10)  NULL,
    Condicao_Pgto   NVARCHAR(10)  NULL,
    Parcelas_Pgto   NVARCHAR(2)   NULL,
    sN_Doc          NVARCHAR(500) NULL
);
GO

IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'IX_Tb_PreVenda_Data' AND object_id = OBJECT_ID(N'dbo.Tb_PreVenda'))
    CREATE INDEX IX_Tb_PreVenda_Data ON dbo.Tb_PreVenda (Data, Status)
        INCLUDE (Vendedor, Identificacao, Total_NF);
GO

IF OBJECT_ID(N'dbo.Tb_PrevendaXItem', N'U') IS NULL
CREATE TABLE dbo.Tb_PrevendaXItem (
    ID_Item         INT IDENTITY(1,1) NOT NULL CONSTRAINT PK_Tb_PrevendaXItem PRIMARY KEY,
    ID_Prevenda     INT          NULL,
    Codigo          BIGINT       NULL,
    Descricao       NVARCHAR(50) NULL,
    Qd              FLOAT        NULL,
    Valor_Unitario  FLOAT        NULL,
    Valor_Total     FLOAT        NULL,
    Data            DATETIME     NULL,
    DEP             SMALLINT     NULL
);
GO

IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'IX_Tb_PrevendaXItem_ID_Prevenda' AND object_id = OBJECT_ID(N'dbo.Tb_PrevendaXItem'))
    CREATE INDEX IX_Tb_PrevendaXItem_ID_Prevenda ON dbo.Tb_PrevendaXItem (ID_Prevenda);
GO

IF OBJECT_ID(N'dbo.Tb_Duplicatas_NFe', N'U') IS NULL
CREATE TABLE dbo.Tb_Duplicatas_NFe (
    ID_Duplicata      INT IDENTITY(1,1) NOT NULL CONSTRAINT PK_Tb_Duplicatas_NFe PRIMARY KEY,
    ID_PreVenda       INT          NULL,
    Numero_Duplicata  NVARCHAR(20) NULL,
    Codigo_Cliente    INT          NULL,
    DATA              DATETIME     NULL,
    Data_Vencimento   DATETIME     NULL,
    Valor             FLOAT        NULL
);
GO

IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'IX_Tb_Duplicatas_NFe_ID_PreVenda' AND object_id = OBJECT_ID(N'dbo.Tb_Duplicatas_NFe'))
    CREATE INDEX IX_Tb_Duplicatas_NFe_ID_PreVenda ON dbo.Tb_Duplicatas_NFe (ID_PreVenda);
GO
