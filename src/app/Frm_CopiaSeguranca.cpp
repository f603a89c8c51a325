/*
 * Dialog that shows the state of the daily copies and offers copy now, open the folder, restore
 * and close. All state comes through CopiaDiaria's static functions and is redrawn by
 * mostraSituacao after each change. Progress and completion come from the running instance's
 * signals, which are connected only when an instance exists. While a copy runs, the copy and
 * restore buttons stay disabled. A confirmed restore ends the program.
 */
#include "app/Frm_CopiaSeguranca.h"

#include "app/CopiaDiaria.h"
#include "common/BotaoImagem.h"
#include "common/Fontes.h"
#include "common/Mensagem.h"

#include <QDesktopServices>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QProgressBar>
#include <QUrl>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

QString tamanho(qint64 bytes) {
    return QLocale().formattedDataSize(bytes, 1, QLocale::DataSizeTraditionalFormat);
}

QString descricao(const CopiaGuardada& copia) {
    return copia.dia.toString(u"dd/MM/yyyy"_s) + u" - "_s + tamanho(copia.tamanho);
}

} // namespace

Frm_CopiaSeguranca::Frm_CopiaSeguranca(QWidget* pai) : Tela(pai) {
    montaTela();
    mostraSituacao();
    if (CopiaDiaria* copia = CopiaDiaria::instancia()) {
        connect(copia, &CopiaDiaria::progresso, this, [this](qint64 feitas, qint64 total) {
            // A total of zero would give a 0..0 range, which QProgressBar shows as busy; a minimum
            // of 1 keeps a plain bar.
            Prg_Copia->setMaximum(int(std::max<qint64>(total, 1)));
            Prg_Copia->setValue(int(feitas));
        });
        connect(copia, &CopiaDiaria::concluida, this, &Frm_CopiaSeguranca::copiaConcluida);
    }
}

void Frm_CopiaSeguranca::montaTela() {
    setObjectName(u"Frm_CopiaSeguranca"_s);
    setWindowTitle(u"Cópia de segurança"_s);
    setFont(FonteCalibri(12));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    auto* layout = new QVBoxLayout(this);
    // The dialog takes the size of its contents and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    const auto criaRotulo = [this, layout](const char* nome) {
        auto* rotulo = new QLabel(this);
        rotulo->setObjectName(QString::fromLatin1(nome));
        rotulo->setWordWrap(true);
        // A fixed width makes long paths wrap instead of widening the dialog.
        rotulo->setFixedWidth(560);
        rotulo->setTextInteractionFlags(Qt::TextSelectableByMouse);
        layout->addWidget(rotulo);
        return rotulo;
    };
    Lbl_UltimaCopia = criaRotulo("Lbl_UltimaCopia");
    Lbl_Pasta = criaRotulo("Lbl_Pasta");
    Lbl_Falha = criaRotulo("Lbl_Falha");
    // Shown only when mostraSituacao finds a failure.
    Lbl_Falha->setStyleSheet(u"color: #b00000"_s);

    // The '&' gives a keyboard shortcut, and the buddy sends focus to the list.
    auto* rotuloLista = new QLabel(u"Có&pias guardadas:"_s, this);
    layout->addWidget(rotuloLista);
    Lst_Copias = new QListWidget(this);
    Lst_Copias->setObjectName(u"Lst_Copias"_s);
    Lst_Copias->setFixedHeight(150);
    rotuloLista->setBuddy(Lst_Copias);
    layout->addWidget(Lst_Copias);

    Prg_Copia = new QProgressBar(this);
    Prg_Copia->setObjectName(u"Prg_Copia"_s);
    Prg_Copia->setValue(0);
    layout->addWidget(Prg_Copia);

    auto* botoes = new QHBoxLayout;
    Cmd_CopiarAgora = CriaBotaoImagem(this, u"Cmd_CopiarAgora"_s, u"&Copiar agora"_s,
                                      u"Faz uma cópia do banco de dados agora"_s, u"salvar"_s);
    Cmd_AbrirPasta = CriaBotaoImagem(this, u"Cmd_AbrirPasta"_s, u"&Abrir pasta"_s,
                                     u"Abre a pasta das cópias"_s, u"consulta"_s);
    Cmd_Restaurar =
        CriaBotaoImagem(this, u"Cmd_Restaurar"_s, u"&Restaurar"_s,
                        u"Põe a cópia escolhida no lugar do banco de dados"_s, u"receber"_s);
    Cmd_Fechar = CriaBotaoImagem(this, u"Cmd_Fechar"_s, u"&Fechar"_s, u"Fechar"_s, u"sair"_s);
    for (QToolButton* b : {Cmd_CopiarAgora, Cmd_AbrirPasta, Cmd_Restaurar, Cmd_Fechar})
        botoes->addWidget(b);
    layout->addLayout(botoes);
    defineBotaoCancelar(Cmd_Fechar);

    conectaComando(Cmd_CopiarAgora, &Frm_CopiaSeguranca::Cmd_CopiarAgora_Click);
    conectaComando(Cmd_AbrirPasta, &Frm_CopiaSeguranca::Cmd_AbrirPasta_Click);
    conectaComando(Cmd_Restaurar, &Frm_CopiaSeguranca::Cmd_Restaurar_Click);
    conectaComando(Cmd_Fechar, [this] { reject(); });
}

void Frm_CopiaSeguranca::mostraSituacao() {
    const CopiaGuardada ultima = CopiaDiaria::ultimaCopia();
    Lbl_UltimaCopia->setText(
        ultima.dia.isValid() ? u"Última cópia: %1, %2, em %3"_s.arg(
                                   ultima.dia.toString(u"dd/MM/yyyy"_s), tamanho(ultima.tamanho),
                                   QDir::toNativeSeparators(ultima.arquivo))
                             : u"Nenhuma cópia de segurança foi feita ainda."_s);
    Lbl_Pasta->setText(u"Pasta das cópias: "_s + QDir::toNativeSeparators(CopiaDiaria::pasta()));
    const QString falha = CopiaDiaria::ultimaFalha();
    Lbl_Falha->setText(falha.isEmpty() ? QString() : u"Última falha: "_s + falha);
    Lbl_Falha->setVisible(!falha.isEmpty());
    // The list is rebuilt from the folder, and each item keeps the file's path for
    // Cmd_Restaurar_Click.
    Lst_Copias->clear();
    for (const CopiaGuardada& copia : CopiasNaPasta(CopiaDiaria::pasta())) {
        auto* item = new QListWidgetItem(descricao(copia), Lst_Copias);
        item->setData(Qt::UserRole, copia.arquivo);
    }
    if (Lst_Copias->count() > 0)
        Lst_Copias->setCurrentRow(0);
    // With no running instance, no copy is treated as in progress.
    const bool copiando = CopiaDiaria::instancia() && CopiaDiaria::instancia()->emAndamento();
    Cmd_CopiarAgora->setEnabled(!copiando);
    Cmd_Restaurar->setEnabled(!copiando && Lst_Copias->count() > 0);
}

void Frm_CopiaSeguranca::Cmd_CopiarAgora_Click() {
    CopiaDiaria* copia = CopiaDiaria::instancia();
    // A missing instance and a copy already running give the same message.
    if (!copia || !copia->copiaAgora()) {
        MsgBox(u"Já há uma cópia de segurança em andamento."_s, QMessageBox::Information);
        return;
    }
    Prg_Copia->setValue(0);
    // Both buttons come back through mostraSituacao when concluida arrives.
    Cmd_CopiarAgora->setEnabled(false);
    Cmd_Restaurar->setEnabled(false);
}

void Frm_CopiaSeguranca::copiaConcluida(const ResultadoCopia& resultado) {
    using S = ResultadoCopia::Situacao;
    // Refreshed before the message box, so the new copy is already listed behind it.
    mostraSituacao();
    switch (resultado.situacao) {
    case S::Feita:
        Prg_Copia->setValue(Prg_Copia->maximum());
        MsgBox(u"Cópia de segurança feita e verificada: "_s +
                   QDir::toNativeSeparators(resultado.copia.arquivo),
               QMessageBox::Information);
        break;
    case S::JaExistia:
        MsgBox(u"A cópia de hoje já existe e foi verificada."_s, QMessageBox::Information);
        break;
    case S::Ocupado:
    case S::Falhou:
        Prg_Copia->setValue(0);
        MsgBox(u"A cópia de segurança não foi feita."_s + kQuebraLinha + resultado.motivo,
               QMessageBox::Critical);
        break;
    // Silent, because CopiaDiaria schedules the retry by itself.
    case S::Cancelada:
        break;
    }
}

void Frm_CopiaSeguranca::Cmd_AbrirPasta_Click() {
    const QString pasta = CopiaDiaria::pasta();
    // The folder is created first, so a folder not made yet can still be opened. Any failure gives
    // one message.
    if (!QDir().mkpath(pasta) || !QDesktopServices::openUrl(QUrl::fromLocalFile(pasta)))
        MsgBox(u"Não foi possível abrir a pasta "_s + QDir::toNativeSeparators(pasta),
               QMessageBox::Critical);
}

void Frm_CopiaSeguranca::Cmd_Restaurar_Click() {
    const QListWidgetItem* item = Lst_Copias->currentItem();
    if (!item)
        return;
    const QString copia = item->data(Qt::UserRole).toString();
    // Runs only after confirmation. A successful restore ends the program; after a refusal or a
    // declined confirmation, the screen is refreshed below.
    if (ConfirmaPerda(u"Restaurar a cópia de %1?"_s.arg(item->text()) + kQuebraLinha +
                      u"O banco de dados atual será guardado ao lado dele e o Zentara será "
                      u"encerrado. Feche antes o Zentara em todos os outros terminais."_s))
        CopiaDiaria::restauraEEncerra(copia);
    mostraSituacao();
}
