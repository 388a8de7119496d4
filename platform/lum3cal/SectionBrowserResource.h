// Template and control ids of the section browser, a dialog resource of Lum3CalDll.
#pragma once

#define IDD_SECTION_BROWSER 3100

#define IDC_SECTION_LIST 3101      // list-view: one row per section (name, kind, dimensions, standard)
#define IDC_SECTION_SHAPE 3102     // drop-down list: the shapes of a new section
#define IDC_SECTION_NAME 3103      // edit: name of the new section (empty: made from shape and dimensions)
#define IDC_SECTION_RESULT 3104    // read-only edit: every property of the section shown last
#define IDC_SECTION_ADD 3105       // button "添加"
#define IDC_SECTION_DELETE 3106    // button "删除": removes the highlighted section of the user's own
#define IDC_SECTION_SELECT 3107    // button "选择": hands the highlighted section to the caller
#define IDC_SECTION_CLOSE 3108     // button "关闭"
#define IDC_SECTION_SERIES 3109    // drop-down list: 全部, the catalogue's series, 自定义截面
#define IDC_SECTION_FIND 3110      // edit: the beginning of a name; leaving it narrows the list
#define IDC_SECTION_FIND_GO 3130   // button "查找"
#define IDC_SECTION_VIEW 3131      // button "查看": the highlighted section's properties
#define IDC_SECTION_SHEET 3132     // button "计算书": the highlighted section's sheet
#define IDC_SECTION_HELP 3133      // button "帮助"

// Dimension fields, in the order of the shape's symbols (SectionShapes()). Fields the shape does
// not use are hidden.
#define IDC_SECTION_DIM1 3111
#define IDC_SECTION_DIM2 3112
#define IDC_SECTION_DIM3 3113
#define IDC_SECTION_DIM4 3114
#define IDC_SECTION_DIM5 3115
// The labels of the dimension fields, showing the symbols.
#define IDC_SECTION_DIM1_LABEL 3121
#define IDC_SECTION_DIM2_LABEL 3122
#define IDC_SECTION_DIM3_LABEL 3123
#define IDC_SECTION_DIM4_LABEL 3124
#define IDC_SECTION_DIM5_LABEL 3125
// The polygon's corners "x,y x,y …", the outline first, each hole after ";" or a line break;
// shown for the polygon shape in place of the dimension fields.
#define IDC_SECTION_POLYGON 3116
#define IDC_SECTION_POLYGON_LABEL 3126
