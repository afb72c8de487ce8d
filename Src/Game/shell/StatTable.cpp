/*
 * Builds and drives table pages from static descriptors: each text, value, count and action is a
 * bound call whose arguments are read from the table's state when it is evaluated. A refresh
 * evaluates the list-level calls and then builds the current page, which frees the old arrays,
 * allocates new ones, fills line values and titles, makes the cells, and finally lays out and
 * sorts. The table's current row and column are shared state that decides what a call sees, so
 * they are set before nearly every evaluation. Changing page rebuilds only the page, while
 * changing sub-page refreshes everything. The overlay at the end passes button presses on to up to
 * two such tables.
 */
#include "Game/shell/StatTable.h"

#include "Game/audio/Music.h"
#include "Game/audio/SoundEvents.h"
#include "Game/core/zkres.h"

namespace {

// A row count from a call is data: it never asks for more rows than this.
constexpr int kStatMaxRows = 1024;

void SetCurrent(ShellTable* t, int row, int column) { ShellTable_SetCurrent(t, row, column); }

// Leaves the table's current position at row and column afterwards; nothing restores the earlier
// one.
StatWord EvalAt(ShellTable* t, const StatCall* call, int row, int column)
{
    SetCurrent(t, row, column);
    return StatTable_EvalCall(t, call);
}

const ZkWChar* TextAt(ShellTable* t, const StatCall* call, int row, int column)
{
    return reinterpret_cast<const ZkWChar*>(EvalAt(t, call, row, column));
}

// currentPage points into the descriptor's null-ended list of pages, so both the pointer and the
// entry it points to may be null.
const StatPageDef* Page(const ShellTable* t) { return t->currentPage ? *t->currentPage : nullptr; }

int CountDefinitions(const StatPageDef* page)
{
    int n = 0;
    while (page->definitions && page->definitions[n])
        ++n;
    return n;
}

// Counts only the unbroken run at the start: flags 1, 1, 0, 1 give 2. The limit is tested before
// the entry is read.
int LeadingFixed(const StatPageDef* page, int limit)
{
    int n = 0;
    while (n < limit && page->definitions[n] && page->definitions[n]->fixedFlag)
        ++n;
    return n;
}

bool HasFn(const StatCall& call) { return call.fn != nullptr; }

// The arrays of a page; on any failure everything goes and the table is left
// empty.
bool AllocatePage(ShellTable* t, int rows, int columns, int titles)
{
    t->columnValues = ShellTable_AllocArray<StatWord>(columns);
    t->columnHeaders = ShellTable_AllocArray<const ZkWChar*>(columns);
    t->columnTitles = ShellTable_AllocArray<const ZkWChar*>(titles);
    t->rowValues = ShellTable_AllocArray<StatWord>(rows);
    t->cells = ShellTable_AllocArray<ShellTableCell>(rows * columns);
    t->rowCells = ShellTable_AllocArray<ShellTableCell*>(rows);
    // A page without rows is valid, so the row arrays are required only when there are rows; the
    // column arrays are always required.
    const bool ok = t->columnValues && t->columnHeaders && t->columnTitles && (rows == 0 || (t->rowValues && t->cells && t->rowCells));
    if (!ok) {
        ShellTable_Free(t);
        return false;
    }
    t->rows = rows;
    t->columns = columns;
    for (int r = 0; r < rows; ++r) {
        // All cells lie in one block, row after row: with 3 columns, row 2 starts at cells[6].
        t->rowCells[r] = &t->cells[r * columns];
        for (int c = 0; c < columns; ++c)
            t->rowCells[r][c].height = kShellTableLine;
    }
    return true;
}

// Steps shared by both page kinds once the cells are made.
void FinishPage(ShellTable* t, const StatPageDef* page, int fixed)
{
    t->fixedColumns = fixed;
    // Each build moves the selected column to the first one that is not fixed; the selected row is
    // the one StartPage carried over.
    t->selectedColumn = t->firstColumn = fixed;
    // Without column selection, or with all columns fixed, there is no movable column whose title
    // could be shown.
    if (!t->columnSelect || fixed >= t->columns)
        t->showColumnTitle = 0;
    ShellTable_Layout(t, 1);
    SetCurrent(t, 0, 0);
    if (page->sortColumn >= 0)
        ShellTable_SortRows(t, page->sortColumn, page->sortDescending);
    // Reached when all columns are fixed: with 2 of 2 fixed the selection starts at 2 and is
    // brought back to 1.
    if (t->selectedColumn >= t->columns) {
        t->firstColumn = t->fixedColumns;
        t->selectedColumn = t->columns > 0 ? t->columns - 1 : 0;
    }
    // The new page may be shorter than the last: row 9 kept on a page of 5 rows becomes 4, and
    // scrolling starts again after the fixed rows. With no rows it becomes 0.
    if (t->selectedRow >= t->rows) {
        t->firstRow = t->fixedRows;
        t->selectedRow = t->rows > 0 ? t->rows - 1 : 0;
    }
}

// Frees the page but keeps the selection; evaluates the page's title and
// value.
const StatPageDef* StartPage(ShellTable* t)
{
    // Saved around ShellTable_Free so that a rebuild, such as one after an action, can stay on the
    // same row; FinishPage then fits it to the new page.
    const int row = t->selectedRow, column = t->selectedColumn;
    ShellTable_Free(t);
    t->selectedRow = row;
    t->selectedColumn = column;
    // Cleared here because a column page turns them on again only if one of its columns has a
    // header or title. Row pages leave both off.
    t->showHeaders = 0;
    t->showColumnTitle = 0;
    const StatPageDef* page = Page(t);
    if (!page)
        return nullptr;
    // Evaluated before the title so that the title's call can take the page value as an argument.
    t->pageValue = EvalAt(t, &page->pageValue, 0, 0);
    t->pageTitle.text = TextAt(t, &page->title, 0, 0);
    return page;
}

ShellTableCell* SelectedCell(ShellTable* t)
{
    if (t->selectedRow >= t->rows)
        return nullptr;
    // When all columns are fixed the row counts as a whole and column 0 stands for it.
    if (t->fixedColumns < t->columns)
        return t->selectedColumn < t->columns ? ShellTable_GetCell(t, t->selectedRow, t->selectedColumn) : nullptr;
    return ShellTable_GetCell(t, t->selectedRow, 0);
}

const StatCall& ActionOf(const StatColumnDef* d, bool cross) { return cross ? d->crossAction : d->circleAction; }

// Tests the table, then the page, then the selected cell, the same three places DoAction runs.
// With no selected cell the answer is also 1.
int HasAction(ShellTable* t, bool cross)
{
    const StatTableDesc* desc = t->descriptor;
    const StatPageDef* page = Page(t);
    if ((desc && HasFn(cross ? desc->crossAction : desc->circleAction)) ||
        (page && HasFn(cross ? page->crossAction : page->circleAction)))
        return 1;
    const ShellTableCell* cell = SelectedCell(t);
    if (!cell)
        return 1;
    return cell->definition && HasFn(ActionOf(cell->definition, cross)) ? 1 : 0;
}

void DoAction(ShellTable* t, bool cross)
{
    const StatTableDesc* desc = t->descriptor;
    const StatPageDef* page = Page(t);
    bool any = false;
    // Runs a call at the given position if it is bound, and notes that something ran, which
    // decides on the refresh at the end.
    const auto run = [&](const StatCall& call, int row, int column) {
        if (!HasFn(call))
            return;
        any = true;
        EvalAt(t, &call, row, column);
    };
    if (desc)
        run(cross ? desc->crossAction : desc->circleAction, t->selectedRow, t->selectedColumn);
    if (page)
        run(cross ? page->crossAction : page->circleAction, t->selectedRow, t->selectedColumn);
    // The table's, page's and cell's actions all run, in that order; one does not replace another.
    // The cell is looked up only now, so it reflects what the earlier two did. Finding a cell
    // means selectedRow is below t->rows, so the row divisor is not zero.
    if (ShellTableCell* cell = SelectedCell(t); cell && cell->definition)
        run(ActionOf(cell->definition, cross), t->selectedRow % t->rows, t->selectedColumn % t->columns);
    // Comes last, because the refresh frees the cells the actions work on.
    if (any && desc && desc->refreshAfterAction)
        StatTable_Refresh(t);
}

// Takes and returns plain words because StatTable_EvalCall calls a two-argument function through
// exactly that type.
StatWord LabelOfRow(StatWord table, StatWord row)
{
    return reinterpret_cast<StatWord>(StatTable_GetRowLabel(reinterpret_cast<ShellTable*>(table), int(row)));
}

} // namespace

// The definition behind the label column of row pages: wide text, start-justified, whose value is
// the label of the current row.
const StatColumnDef g_StatRowLabelDef = {
    STAT_CELL_WIDE_TEXT, STAT_FORMAT_WHOLE, 1,
    {reinterpret_cast<StatFn>(LabelOfRow), 2, {{STAT_ARG_TABLE, 0}, {STAT_ARG_ROW, 0}, {}, {}}},
    {}, {}, 0.0f, nullptr, 0, {}, {}, {}};

// Writes only as many words as the call has arguments, at most 4. Everything is read at the
// current position, and the cell may be null while a page has none yet. An unknown source gives 0.
void StatTable_EvalArgs(ShellTable* t, const StatCall* call, StatWord* out)
{
    for (int i = 0; i < call->argc && i < 4; ++i) {
        const StatArg& a = call->args[i];
        ShellTableCell* cell = ShellTable_GetCell(t, t->currentRow, t->currentColumn);
        StatWord v = 0;
        switch (a.source) {
        case STAT_ARG_CONSTANT: v = a.constant; break;
        case STAT_ARG_TABLE: v = reinterpret_cast<StatWord>(t); break;
        case STAT_ARG_CELL: v = reinterpret_cast<StatWord>(cell); break;
        // Going through uint32_t keeps a negative index from being sign-extended in a wider word;
        // the receiver gets it back by converting to int.
        case STAT_ARG_ROW: v = StatWord(uint32_t(t->currentRow)); break;
        case STAT_ARG_COLUMN: v = StatWord(uint32_t(t->currentColumn)); break;
        case STAT_ARG_SPARE: v = t->spare; break;
        case STAT_ARG_SUB_PAGE: v = StatWord(uint32_t(t->subPage)); break;
        case STAT_ARG_LIST_VALUE_A: v = t->listValueA; break;
        case STAT_ARG_PAGE_VALUE: v = t->pageValue; break;
        case STAT_ARG_LIST_VALUE_B: v = t->listValueB; break;
        case STAT_ARG_ROW_VALUE:
            // Gives 0 while there is no row value array or the position is outside the page, as
            // when the row count itself is being evaluated.
            v = t->rowValues && t->currentRow >= 0 && t->currentRow < t->rows ? t->rowValues[t->currentRow] : 0;
            break;
        case STAT_ARG_USER_DATA: v = cell ? reinterpret_cast<StatWord>(cell->userData) : 0; break;
        default: break;
        }
        out[i] = v;
    }
}

StatWord StatTable_EvalCall(ShellTable* t, const StatCall* call)
{
    if (!call || !call->fn || call->argc < 0 || call->argc > 4)
        return 0;
    StatWord a[4] = {};
    StatTable_EvalArgs(t, call, a);
    // The function is called through a type with exactly argc word parameters and a word result.
    // Each function bound in a descriptor must really have that shape, or the call is undefined.
    switch (call->argc) {
    case 0: return reinterpret_cast<StatWord (*)()>(call->fn)();
    case 1: return reinterpret_cast<StatWord (*)(StatWord)>(call->fn)(a[0]);
    case 2: return reinterpret_cast<StatWord (*)(StatWord, StatWord)>(call->fn)(a[0], a[1]);
    case 3: return reinterpret_cast<StatWord (*)(StatWord, StatWord, StatWord)>(call->fn)(a[0], a[1], a[2]);
    default:
        return reinterpret_cast<StatWord (*)(StatWord, StatWord, StatWord, StatWord)>(call->fn)(a[0], a[1], a[2],
                                                                                               a[3]);
    }
}

// The edges arrive as top, bottom, left, right, but ShellTable_SetRect takes left and right first.
// The descriptor must not be null, and the table keeps the pointer, so it must outlive the table.
void StatTable_Init(ShellTable* t, const StatTableDesc* d, float top, float bottom, float left, float right)
{
    ShellTable_Init(t, 0, 0);
    ShellTable_SetRect(t, left, right, top, bottom);
    t->sortColumn = -1;
    t->currentPage = d->pages;
    t->showColumnTitle = d->flags[1];
    t->showHeaders = d->flags[2];
    // The cursor covers a single cell only if both rows and columns can be selected.
    t->cellCursor = d->rowSelect && d->columnSelect;
    t->active = 1;
    t->sortDescending = 0;
    t->spare = 0;
    t->subPage = 0;
    t->descriptor = d;
    t->rowSelect = d->rowSelect;
    t->columnSelect = d->columnSelect;
    SetCurrent(t, 0, 0);
    // Needs the descriptor, page and current position set above. The selection is scrolled into
    // view only afterwards, when the page has rows and columns.
    StatTable_Refresh(t);
    ShellTable_KeepSelectionVisible(t);
}

void StatTable_Refresh(ShellTable* t)
{
    const StatTableDesc* d = t->descriptor;
    if (!d)
        return;
    // The order lets later calls use earlier results: the list title can take value A, and the
    // sub-page title both values. Value A and the list title are evaluated at whatever position is
    // current, which after an action is where that action ran; the calls below use 0, 0.
    t->listValueA = StatTable_EvalCall(t, &d->listValueA);
    t->listTitle.text = reinterpret_cast<const ZkWChar*>(StatTable_EvalCall(t, &d->listTitle));
    t->listValueB = EvalAt(t, &d->listValueB, 0, 0);
    t->subPageTitle.text = TextAt(t, &d->subPageTitle, 0, 0);
    t->subPageCount = StatWord_ToInt(EvalAt(t, &d->subPageCount, 0, 0));
    StatTable_BuildPage(t);
}

void StatTable_Reload(ShellTable* t) { StatTable_Refresh(t); }

void StatTable_BuildPage(ShellTable* t)
{
    const StatPageDef* page = Page(t);
    // Any orientation other than 0 is a row page, which has its own builder.
    if (page && page->orientation != 0) {
        StatTable_BuildRowPage(t);
        return;
    }
    page = StartPage(t);
    if (!page)
        return;
    const int columns = CountDefinitions(page);
    int rows = StatWord_ToInt(EvalAt(t, &page->rowCount, 0, 0));
    // The count comes from a call and is held to 0 to 1024 before it sizes the arrays: -3 becomes
    // 0 and 5000 becomes 1024.
    rows = rows < 0 ? 0 : rows > kStatMaxRows ? kStatMaxRows : rows;
    if (columns == 0 || !AllocatePage(t, rows, columns, columns))
        return;
    for (int c = 0; c < columns; ++c) {
        const StatColumnDef* d = page->definitions[c];
        t->columnValues[c] = EvalAt(t, &d->lineValue, 0, c);
        t->columnHeaders[c] = TextAt(t, &d->header, 0, c);
        // One column with a header is enough to show the header line; the column title below works
        // the same way.
        t->showHeaders |= t->columnHeaders[c] != nullptr;
        t->columnTitles[c] = TextAt(t, &d->title, 0, c);
        t->showColumnTitle |= t->columnTitles[c] != nullptr;
    }
    // All row values are filled before the first cell is made, because a cell's value call may
    // take its row's value as an argument.
    for (int r = 0; r < rows; ++r)
        t->rowValues[r] = EvalAt(t, &page->lineValue, r, 0);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            StatTable_SetCell(t, r, c, page->definitions[c]);
    FinishPage(t, page, LeadingFixed(page, columns));
}

// Here each definition is a row, and there are two columns, the label and the value.
void StatTable_BuildRowPage(ShellTable* t)
{
    const StatPageDef* page = StartPage(t);
    if (!page)
        return;
    const int rows = CountDefinitions(page) < kStatMaxRows ? CountDefinitions(page) : kStatMaxRows;
    // One title per row, but at least one, because AllocatePage needs a title array even for a
    // page without rows.
    if (!AllocatePage(t, rows, 2, rows > 0 ? rows : 1))
        return;
    for (int r = 0; r < rows; ++r) {
        const StatColumnDef* d = page->definitions[r];
        t->rowValues[r] = EvalAt(t, &d->lineValue, r, 0);
        // Must precede the cells, since the label cells read their text from columnTitles through
        // StatTable_GetRowLabel.
        t->columnTitles[r] = TextAt(t, &d->title, r, 0);
    }
    for (int c = 0; c < 2; ++c)
        t->columnValues[c] = EvalAt(t, &page->lineValue, 0, c);
    for (int r = 0; r < rows; ++r) {
        StatTable_SetCell(t, r, 0, &g_StatRowLabelDef);
        StatTable_SetCell(t, r, 1, page->definitions[r]);
        // The label keeps the wide text callbacks and value just set, but takes on the row's own
        // definition, so that its actions and justification apply to the label too.
        ShellTable_GetCell(t, r, 0)->definition = page->definitions[r];
    }
    FinishPage(t, page, LeadingFixed(page, rows < 2 ? rows : 2));
}

void StatTable_NextPage(ShellTable* t)
{
    if (!t->currentPage || !t->descriptor)
        return;
    StatPageDef* const* was = t->currentPage;
    ++t->currentPage;
    // The null entry ends the list, so stepping onto it wraps: with 3 pages, the third is followed
    // by the first.
    if (!*t->currentPage)
        t->currentPage = t->descriptor->pages;
    // A single page wraps onto itself and is not rebuilt.
    if (t->currentPage != was)
        StatTable_BuildPage(t);
}

void StatTable_PrevPage(ShellTable* t)
{
    if (!t->currentPage || !t->descriptor)
        return;
    StatPageDef* const* was = t->currentPage;
    if (t->currentPage == t->descriptor->pages) {
        // Looks one entry ahead and so stops on the last page rather than on the null after it.
        while (t->currentPage[1])
            ++t->currentPage;
    } else {
        --t->currentPage;
    }
    if (t->currentPage != was)
        StatTable_BuildPage(t);
}

void StatTable_NextSubPage(ShellTable* t)
{
    if (t->subPageCount < 2 || !t->descriptor)
        return;
    // On the last sub-page the index stays where it is, but the bound call and the refresh still
    // run.
    if (t->subPage < t->subPageCount - 1)
        ++t->subPage;
    EvalAt(t, &t->descriptor->nextSubPage, 0, 0);
    StatTable_Refresh(t);
}

void StatTable_PrevSubPage(ShellTable* t)
{
    if (t->subPageCount < 2 || !t->descriptor)
        return;
    // Wraps at the start: from sub-page 0 of 4 it goes to 3. The index moves before the bound
    // call, so a call taking the sub-page sees the new one, and the refresh then reads the state
    // that call leaves.
    t->subPage = t->subPage > 0 ? t->subPage - 1 : t->subPageCount - 1;
    EvalAt(t, &t->descriptor->prevSubPage, 0, 0);
    StatTable_Refresh(t);
}

int StatTable_HasCrossAction(ShellTable* t) { return HasAction(t, true); }
int StatTable_HasCircleAction(ShellTable* t) { return HasAction(t, false); }
void StatTable_DoCrossAction(ShellTable* t) { DoAction(t, true); }
void StatTable_DoCircleAction(ShellTable* t) { DoAction(t, false); }

const ZkWChar* StatTable_GetRowLabel(ShellTable* t, int row)
{
    const StatPageDef* page = Page(t);
    // columnTitles holds one entry per row on row pages and one per column on column pages, so the
    // bound follows the orientation. An index outside it gives null.
    const int limit = page && page->orientation != 0 ? t->rows : t->columns;
    return t->columnTitles && row >= 0 && row < limit ? t->columnTitles[row] : nullptr;
}

// ---------------------------------------------------------------------------
// The table overlay

void StatTableOverlay_Open(StatTableOverlay* o, const StatTableLayout* layouts)
{
    // Clears the tables without freeing them, so an overlay that is open must be closed before it
    // is opened again.
    std::memset(o->tables, 0, sizeof o->tables);
    o->count = 0;
    // Ends at the first entry without a descriptor or after two tables; the index is tested before
    // the entry is read.
    for (int i = 0; layouts && i < kStatOverlayTables && layouts[i].descriptor; ++i) {
        const StatTableLayout& l = layouts[i];
        StatTable_Init(&o->tables[i], l.descriptor, l.top, l.bottom, l.left, l.right);
        // Replaces the 1 that StatTable_Init sets, leaving only the first table active.
        o->tables[i].active = i == 0;
        ++o->count;
    }
}

void StatTableOverlay_Press(StatTableOverlay* o, int button)
{
    ShellTable* first = o->count ? &o->tables[0] : nullptr;
    ShellTable* active = nullptr;
    for (int i = 0; i < o->count && !active; ++i)
        if (o->tables[i].active)
            active = &o->tables[i];
    for (int i = 0; i < o->count; ++i) {
        ShellTable* t = &o->tables[i];
        // Inactive tables ignore input, except that linked ones follow page changes so that both
        // stay on matching pages.
        const bool moves = t->active || (o->linked && (button == STAT_BUTTON_R1 || button == STAT_BUTTON_L1));
        // A refresh goes to inactive tables too, but only to those whose descriptor asks for a
        // refresh after actions.
        if (button == STAT_BUTTON_REFRESH) {
            if (t->descriptor && t->descriptor->refreshAfterAction)
                StatTable_Reload(t);
            continue;
        }
        if (!moves)
            continue;
        switch (button) {
        case STAT_BUTTON_UP: ShellTable_SelectPrevRow(t); break;
        case STAT_BUTTON_DOWN: ShellTable_SelectNextRow(t); break;
        case STAT_BUTTON_LEFT: ShellTable_SelectPrevColumn(t); break;
        case STAT_BUTTON_RIGHT: ShellTable_SelectNextColumn(t); break;
        case STAT_BUTTON_R1: StatTable_NextPage(t); break;
        case STAT_BUTTON_L1: StatTable_PrevPage(t); break;
        case STAT_BUTTON_R2: StatTable_NextSubPage(t); break;
        case STAT_BUTTON_L2: StatTable_PrevSubPage(t); break;
        default: break;
        }
    }
    if (!active || !first)
        return;
    if (button == STAT_BUTTON_CROSS || button == STAT_BUTTON_CIRCLE) {
        const bool cross = button == STAT_BUTTON_CROSS;
        // Decided before the actions run, since they can change the page or selection that
        // HasAction looks at. The overlay's own flags call for the sound even if the table has no
        // action.
        if ((cross ? o->ownCross : o->ownCircle) || HasAction(active, cross))
            Snd_PlayMenuSound(cross ? AUDIO_EVENT_MENU_INC_ITEM : AUDIO_EVENT_MENU_DEC_ITEM);
        for (int i = 0; i < o->count; ++i)
            if (o->tables[i].active)
                DoAction(&o->tables[i], cross);
    }
    // Tables with fewer than two sub-pages ignore these buttons, so no sound is played for them.
    if ((button == STAT_BUTTON_R2 || button == STAT_BUTTON_L2) && active->subPageCount >= 2)
        Snd_PlayMenuSound(button == STAT_BUTTON_R2 ? AUDIO_EVENT_MENU_INC_ITEM : AUDIO_EVENT_MENU_DEC_ITEM);
}

void StatTableOverlay_Draw(StatTableOverlay* o)
{
    for (int i = 0; i < o->count; ++i)
        ShellTable_Draw(&o->tables[i]);
}

void StatTableOverlay_Close(StatTableOverlay* o)
{
    for (int i = 0; i < o->count; ++i)
        ShellTable_Free(&o->tables[i]);
    // With the count at 0, later draws, presses and a second close do nothing.
    o->count = 0;
}
