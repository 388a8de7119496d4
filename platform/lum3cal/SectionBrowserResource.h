// Template and control ids of the section browser, a dialog resource of Lum3CalDll.
#pragma once

#define IDD_SECTION_BROWSER 3100

#define IDC_SECTION_LIST 3101      // list-view: the library, one row per section, properties as columns
#define IDC_SECTION_SHAPE 3102     // drop-down list: 矩形, 圆形, 圆管, 矩形管, 焊接工字形
#define IDC_SECTION_NAME 3103      // edit: name of the new section (empty: made from shape and dimensions)
#define IDC_SECTION_RESULT 3104    // read-only edit: properties of the section added last
#define IDC_SECTION_ADD 3105       // button "添加"
#define IDC_SECTION_DELETE 3106    // button "删除": removes the highlighted section
#define IDC_SECTION_SELECT 3107    // button "选择": hands the highlighted section to the caller
#define IDC_SECTION_CLOSE 3108     // button "关闭"

// Dimension fields, in the order of the shape's symbols: rectangle b, h; circle d; tube D, t;
// box B, H, t; welded I-section h, b, tw, tf. Fields the shape does not use are hidden.
#define IDC_SECTION_DIM1 3111
#define IDC_SECTION_DIM2 3112
#define IDC_SECTION_DIM3 3113
#define IDC_SECTION_DIM4 3114
// The labels of the dimension fields, showing the symbols.
#define IDC_SECTION_DIM1_LABEL 3121
#define IDC_SECTION_DIM2_LABEL 3122
#define IDC_SECTION_DIM3_LABEL 3123
#define IDC_SECTION_DIM4_LABEL 3124
