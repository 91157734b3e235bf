#include "logic/parsed_html.h"

#include "logic/html_nesting.h"

#include <gumbo.h>

namespace quillora {

ParsedHtml::ParsedHtml(std::string_view html) : html_(html), bounded_(limitHtmlNesting(html))
{
    // Parse errors are of no use here; not recording them keeps malformed input cheap.
    GumboOptions options = kGumboDefaultOptions;
    options.max_errors = 0;
    output_ = gumbo_parse_with_options(&options, bounded_.data(), bounded_.size());
}

ParsedHtml::~ParsedHtml()
{
    gumbo_destroy_output(&kGumboDefaultOptions, output_);
}

const GumboNode* ParsedHtml::document() const
{
    return output_->document;
}

std::shared_ptr<const ParsedHtml> parseHtmlReusingLast(std::string_view html)
{
    thread_local std::shared_ptr<const ParsedHtml> last;
    if (!last || last->html() != html)
        last = std::make_shared<const ParsedHtml>(html);
    return last;
}

} // namespace quillora
