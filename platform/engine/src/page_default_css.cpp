// The layer's own default stylesheet: what a page looks like before its own
// CSS (the layout has none of its own: without one nothing is a block).
#include "engine/src/page_layout.h"

namespace tw::engine::page {

// Returns a string literal, which lives as long as the process and must not be freed. Context() in
// page_layout.cpp loads it once as the master stylesheet of a context shared by every page, so a
// change here affects all of them, plain-text pages included. A page's own rules are applied over
// these, which makes each value a default and not a limit.
const char* DefaultStylesheet() {
  // A raw string, so quotes and parentheses need no escapes; everything up to the closing
  // delimiter is parsed as CSS. Order matters between rules of equal weight, where the later one
  // wins: form drops the top margin that the group rule before it gave, and dd swaps its 40px
  // padding for a margin. Moving either above its group rule would undo it. Other overrides win by
  // being more specific: a hidden input stays out of the layout although input is inline-block,
  // and a ul within a list gets circles. Margins in em follow the element's own font size: h1 in a
  // 16px body is 32px, so its 0.67em margin is about 21px.
  return R"css(
html, address, blockquote, body, dd, div, dl, dt, fieldset, form, frame, frameset, h1, h2, h3, h4, h5, h6,
noframes, ol, p, ul, center, dir, hr, menu, pre, article, aside, footer, header, nav, section, main, figure,
figcaption, details, summary, legend, listing, xmp, plaintext { display: block; }
head, script, style, title, meta, link, base, noscript, param, template, area, map, datalist { display: none; }
html { font-family: serif; font-size: 16px; color: #000000; background-color: #ffffff; }
body { margin: 8px; display: block; }
p, dl, blockquote, ul, ol, fieldset, form, menu, dir, figure { margin-top: 1em; margin-bottom: 1em; }
form { margin-top: 0; }
blockquote, figure { margin-left: 40px; margin-right: 40px; }
h1 { font-size: 2em; margin-top: 0.67em; margin-bottom: 0.67em; font-weight: bold; }
h2 { font-size: 1.5em; margin-top: 0.83em; margin-bottom: 0.83em; font-weight: bold; }
h3 { font-size: 1.17em; margin-top: 1em; margin-bottom: 1em; font-weight: bold; }
h4 { margin-top: 1.33em; margin-bottom: 1.33em; font-weight: bold; }
h5 { font-size: 0.83em; margin-top: 1.67em; margin-bottom: 1.67em; font-weight: bold; }
h6 { font-size: 0.67em; margin-top: 2.33em; margin-bottom: 2.33em; font-weight: bold; }
b, strong, th { font-weight: bold; }
i, cite, em, var, address, dfn { font-style: italic; }
pre, tt, code, kbd, samp, listing, xmp, plaintext { font-family: monospace; }
pre, listing, xmp, plaintext { white-space: pre; margin-top: 1em; margin-bottom: 1em; }
big { font-size: 1.17em; }
small, sub, sup { font-size: 0.83em; }
sub { vertical-align: sub; }
sup { vertical-align: super; }
u, ins { text-decoration: underline; }
s, strike, del { text-decoration: line-through; }
center { text-align: center; }
hr { border-style: inset; border-width: 1px; border-color: #a0a0a0; margin-top: 0.5em; margin-bottom: 0.5em; }
ul, ol, dir, menu, dd { padding-left: 40px; }
dd { padding-left: 0; margin-left: 40px; }
ul, dir, menu { list-style-type: disc; }
ol { list-style-type: decimal; }
ul ul, ol ul { list-style-type: circle; }
li { display: list-item; }
a:link, a { color: #0000ee; text-decoration: underline; cursor: pointer; }
a:visited { color: #551a8b; }
img { display: inline-block; }
table { display: table; border-spacing: 2px; border-collapse: separate; }
thead { display: table-header-group; vertical-align: middle; }
tbody { display: table-row-group; vertical-align: middle; }
tfoot { display: table-footer-group; vertical-align: middle; }
tr { display: table-row; vertical-align: inherit; }
td, th { display: table-cell; vertical-align: inherit; padding: 1px; }
th { text-align: center; }
caption { display: table-caption; text-align: center; }
col { display: table-column; }
colgroup { display: table-column-group; }
iframe { display: inline-block; width: 300px; height: 150px; border: 2px inset #a0a0a0; }
frameset { display: block; margin: 0; }
frame { display: block; }
input, select, textarea, button { display: inline-block; border: 2px inset #a0a0a0; background-color: #ffffff;
  font-family: sans-serif; font-size: 13px; padding: 1px; }
button { border-style: outset; background-color: #d4d0c8; }
input { width: 150px; height: 16px; }
input[type="hidden"] { display: none; }
input[type="submit"], input[type="button"], input[type="reset"] { border-style: outset; background-color: #d4d0c8;
  width: auto; }
textarea { width: 200px; height: 40px; }
select { height: 18px; }
br { display: block; }
)css";
}

}  // namespace tw::engine::page
