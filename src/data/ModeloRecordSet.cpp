/*
 * Presents a RecordSet as a Qt table model for grids. Each ColunaGrade names a field, which is
 * mapped to the record set's column index, and says how its cells are formatted and which edits it
 * accepts. Accepted edits are written to the record set at once but announced only after the
 * editor closes. The shown row count grows when the record set finishes counting and starts over
 * when its rows are swapped. VinculaGrade binds a QTableView to the model with a delegate that
 * frames the current cell, and a synchronizer that keeps the view's current row and the record
 * set's position in step both ways.
 */
#include "data/ModeloRecordSet.h"

#include "common/Formatos.h"
#include "data/Dialeto.h"

#include <QColor>
#include <QDate>
#include <QHeaderView>
#include <QHelpEvent>
#include <QItemSelectionModel>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <QToolTip>
#include <cmath>
#include <utility>

using namespace Qt::StringLiterals;

ModeloRecordSet::ModeloRecordSet(RecordSet* rs, QVector<ColunaGrade> colunas, QObject* pai)
    : QAbstractTableModel(pai), rs_(rs), colunas_(std::move(colunas)),
      travadas_(colunas_.size(), false) {
    // The record set's index for each grid column's field, rebuilt on every swap of rows because
    // its columns may change with them.
    const auto reindexa = [this] {
        indices_.clear();
        for (const ColunaGrade& c : colunas_)
            indices_.append(rs_->indiceColuna(c.campo));
    };
    reindexa();
    // linhasMostradas_ is the row count the view has been told of; only the reset and insert
    // handlers below change it, so rowCount never runs ahead of the view.
    linhasMostradas_ = rs_->linhasConhecidas();
    connect(rs_, &RecordSet::linhasTrocadas, this, [this, reindexa] {
        beginResetModel();
        reindexa();
        linhasMostradas_ = rs_->linhasConhecidas();
        endResetModel();
    });
    // The rows of a large list beyond its first page appear once they are counted.
    connect(rs_, &RecordSet::contagemConcluida, this, [this] {
        // Only growth is reported: with 40 rows shown and 1,250 counted, rows 40 to 1249 are
        // inserted; a count no larger changes nothing.
        const int todas = rs_->linhasConhecidas();
        if (todas <= linhasMostradas_)
            return;
        beginInsertRows({}, linhasMostradas_, todas - 1);
        linhasMostradas_ = todas;
        endInsertRows();
    });
    connect(rs_, &RecordSet::linhaMudou, this, [this](int linha) {
        // A change to a row beyond those shown is dropped, as the view has no such row yet.
        if (linha >= 0 && linha < rowCount())
            emit dataChanged(index(linha, 0), index(linha, columnCount() - 1));
    });
}

void ModeloRecordSet::defineTravada(int coluna, bool travar) {
    // A locked column loses its editable flag in flags(), and data() then paints it grey;
    // out-of-range columns are ignored.
    if (coluna >= 0 && coluna < travadas_.size())
        travadas_[coluna] = travar;
}

bool ModeloRecordSet::travada(int coluna) const {
    return coluna >= 0 && coluna < travadas_.size() && travadas_[coluna];
}

int ModeloRecordSet::rowCount(const QModelIndex& pai) const {
    return pai.isValid() ? 0 : linhasMostradas_;
}

int ModeloRecordSet::columnCount(const QModelIndex& pai) const {
    return pai.isValid() ? 0 : static_cast<int>(colunas_.size());
}

QString ModeloRecordSet::formata(const QVariant& valor, const ColunaGrade& coluna) const {
    if (valor.isNull())
        return {};
    // A non-negative number of decimals marks a numeric column; a value that does not convert to a
    // number is shown as plain text.
    if (coluna.casasDecimais >= 0) {
        bool ok = false;
        const double numero = valor.toDouble(&ok);
        if (!ok)
            return valor.toString();
        return coluna.moeda ? FormataMoeda(numero) : FormataNumero(numero, coluna.casasDecimais);
    }
    // Dates are tried before the plain double case, which shows up to 15 significant digits in the
    // Brazilian locale.
    const QDate data = Dialeto::dataLida(valor);
    if (data.isValid())
        return FormataData(data);
    if (valor.typeId() == QMetaType::Double)
        return LocaleBrasil().toString(valor.toDouble(), 'g', 15);
    return valor.toString();
}

QString ModeloRecordSet::textoCelula(int linha, int coluna) const {
    if (coluna < 0 || coluna >= colunas_.size())
        return {};
    return formata(valorCelula(linha, coluna), colunas_[coluna]);
}

QVariant ModeloRecordSet::valorCelula(int linha, int coluna) const {
    if (coluna < 0 || coluna >= colunas_.size())
        return {};
    return rs_->valorNaLinha(linha, indices_[coluna]);
}

QVariant ModeloRecordSet::data(const QModelIndex& indice, int papel) const {
    if (!indice.isValid())
        return {};
    switch (papel) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return textoCelula(indice.row(), indice.column());
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(colunas_[indice.column()].alinhamento | Qt::AlignVCenter);
    case Qt::BackgroundRole:
        // Cells the user cannot change look like a read-only box, so a locked column shows it.
        if (!(flags(indice) & Qt::ItemIsEditable))
            return QColor(0xEE, 0xEE, 0xEE);
        return {};
    default:
        return {};
    }
}

QVariant ModeloRecordSet::headerData(int secao, Qt::Orientation orientacao, int papel) const {
    if (orientacao == Qt::Horizontal && papel == Qt::DisplayRole && secao >= 0 &&
        secao < colunas_.size())
        return colunas_[secao].legenda;
    // The row selector marks the current row; row numbers in the hundreds of thousands would
    // only take the grid's width.
    if (orientacao == Qt::Vertical && papel == Qt::DisplayRole)
        return QString();
    return QAbstractTableModel::headerData(secao, orientacao, papel);
}

Qt::ItemFlags ModeloRecordSet::flags(const QModelIndex& indice) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(indice);
    if (indice.isValid() && colunas_[indice.column()].editavel && !travada(indice.column()))
        f |= Qt::ItemIsEditable;
    return f;
}

bool ModeloRecordSet::setData(const QModelIndex& indice, const QVariant& valor, int papel) {
    // Any role other than EditRole, and any cell flags() does not make editable (including a
    // locked one), is refused without a message.
    if (papel != Qt::EditRole || !(flags(indice) & Qt::ItemIsEditable))
        return false;
    const ColunaGrade& coluna = colunas_[indice.column()];
    QVariant novo = valor;
    if (coluna.casasDecimais >= 0) {
        bool ok = false;
        const double numero = LeNumero(valor.toString(), &ok);
        // A rejected text emits edicaoRecusada with a message for the user and leaves the cell
        // unchanged.
        if (!ok || !std::isfinite(numero)) {
            emit edicaoRecusada(indice.row(), indice.column(),
                                coluna.legenda + u": digite um número."_s);
            return false;
        }
        // A positive maximo bounds the absolute value, so -1000 fails a maximum of 999; zero or
        // less means no bound.
        if (coluna.maximo > 0 && std::fabs(numero) > coluna.maximo) {
            emit edicaoRecusada(indice.row(), indice.column(),
                                coluna.legenda + u": o valor máximo é "_s +
                                    FormataMilhar(coluna.maximo, coluna.casasDecimais) + u'.');
            return false;
        }
        // Adding 0.0 turns a negative zero left by rounding (e.g. -0.001 at two decimals) into
        // plain zero.
        novo = ArredondaDecimal(numero, coluna.casasDecimais) + 0.0;
    }
    // The record set is moved to the edited row first, so that row is the current one when its
    // value is set.
    rs_->move(indice.row());
    rs_->setValorNaLinha(indice.row(), indices_[indice.column()], novo);
    // Announced once the editor has closed, so the screen may refresh the grid freely.
    const bool agendar = edicoesPendentes_.isEmpty();
    edicoesPendentes_.append({indice.row(), indice.column()});
    if (agendar)
        QTimer::singleShot(0, this, &ModeloRecordSet::concluiEdicoes);
    return true;
}

void ModeloRecordSet::concluiEdicoes() {
    // The list is emptied before emitting, so an edit made by a handler schedules a fresh run
    // instead of being lost.
    const QList<std::pair<int, int>> edicoes = std::exchange(edicoesPendentes_, {});
    for (const auto& [linha, coluna] : edicoes)
        emit celulaEditada(linha, coluna);
}

namespace {

// Follows the record set's position in the view, once per burst of moves.
class SincronizadorGrade : public QObject {
public:
    SincronizadorGrade(QTableView* grade, ModeloRecordSet* modelo)
        : QObject(grade), grade_(grade), modelo_(modelo) {
        RecordSet* rs = modelo->recordset();
        // A model reset also reschedules, because resetting drops the view's current index.
        connect(rs, &RecordSet::posicaoMudou, this, &SincronizadorGrade::agenda);
        connect(modelo, &QAbstractItemModel::modelReset, this, &SincronizadorGrade::agenda);
        connect(grade->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this](const QModelIndex& atual) {
                    // aplicando_ stops the echo: when aplica sets the current index, this handler
                    // would otherwise move the record set again.
                    if (!aplicando_ && atual.isValid())
                        modelo_->recordset()->move(atual.row());
                });
        // A grid bound to rows already read shows their current row at once.
        agenda();
    }

private:
    void agenda() {
        // agendado_ folds a burst of moves into one aplica on the next event loop turn.
        if (agendado_)
            return;
        agendado_ = true;
        QTimer::singleShot(0, this, &SincronizadorGrade::aplica);
    }
    void aplica() {
        agendado_ = false;
        aplicando_ = true;
        RecordSet* rs = modelo_->recordset();
        QItemSelectionModel* selecao = grade_->selectionModel();
        if (rs->temLinhaAtual()) {
            // The column the user was in is kept; with no current index (column -1) the first
            // column is used.
            const int coluna = std::max(selecao->currentIndex().column(), 0);
            selecao->setCurrentIndex(modelo_->index(rs->posicao(), coluna),
                                     QItemSelectionModel::ClearAndSelect |
                                         QItemSelectionModel::Rows);
        } else {
            selecao->clear();
        }
        aplicando_ = false;
    }

    QTableView* grade_;
    ModeloRecordSet* modelo_;
    bool agendado_ = false;
    bool aplicando_ = false;
};

// Rows are highlighted whole, so the cell that F2 or typing edits is framed on top of its row;
// a text cut at its column's edge shows whole in a tooltip.
class DelegadoGrade : public QStyledItemDelegate {
public:
    explicit DelegadoGrade(QTableView* grade) : QStyledItemDelegate(grade), grade_(grade) {}

    void paint(QPainter* pintor, const QStyleOptionViewItem& opcao,
               const QModelIndex& indice) const override {
        QStyledItemDelegate::paint(pintor, opcao, indice);
        if (indice != grade_->currentIndex())
            return;
        pintor->save();
        // The frame is 2 pixels wide and drawn 1 pixel inside the cell so neighbouring cells do
        // not cover it; its colour is darker when the grid has focus.
        QPen caneta(grade_->hasFocus() ? opcao.palette.color(QPalette::Highlight).darker(170)
                                       : opcao.palette.color(QPalette::Mid),
                    2);
        pintor->setPen(caneta);
        pintor->drawRect(opcao.rect.adjusted(1, 1, -1, -1));
        pintor->restore();
    }

    bool helpEvent(QHelpEvent* evento, QAbstractItemView* vista, const QStyleOptionViewItem& opcao,
                   const QModelIndex& indice) override {
        if (evento->type() != QEvent::ToolTip)
            return QStyledItemDelegate::helpEvent(evento, vista, opcao, indice);
        const QString texto = indice.data(Qt::DisplayRole).toString();
        // The tooltip appears only when the text plus the focus frame's margin and 1 pixel on each
        // side is wider than the cell; otherwise any open tip is hidden and the event is still
        // consumed.
        const int margens = 2 * (vista->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1);
        if (opcao.fontMetrics.horizontalAdvance(texto) + margens <= opcao.rect.width()) {
            QToolTip::hideText();
            return true;
        }
        QToolTip::showText(evento->globalPos(), texto, vista, opcao.rect);
        return true;
    }

private:
    QTableView* grade_;
};

} // namespace

void VinculaGrade(QTableView* grade, ModeloRecordSet* modelo) {
    grade->setModel(modelo);
    grade->setItemDelegate(new DelegadoGrade(grade));
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setSelectionMode(QAbstractItemView::SingleSelection);
    // A fixed row height keeps large record sets quick to show.
    grade->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The vertical header shows empty labels, so a narrow fixed width is enough for the row
    // selector.
    grade->verticalHeader()->setFixedWidth(18);
    // The synchronizer and delegate are parented to the grid and live as long as it does.
    new SincronizadorGrade(grade, modelo);
}

void AplicaLarguras(QTableView* grade, const QVector<ColunaGrade>& colunas, int elastica) {
    QHeaderView* titulos = grade->horizontalHeader();
    for (int c = 0; c < colunas.size(); ++c)
        grade->setColumnWidth(c, std::max(colunas[c].largura, titulos->sectionSizeHint(c)));
    // A negative elastica leaves every column at its fixed width.
    if (elastica >= 0)
        titulos->setSectionResizeMode(elastica, QHeaderView::Stretch);
}
