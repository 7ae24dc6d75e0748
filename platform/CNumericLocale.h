#pragma once

#include <clocale>
#include <locale.h>

// The workbook library prints numbers with the C library, which follows LC_NUMERIC; under a
// Brazilian desktop locale it would write "1234,5" into the sheet and the workbook would not open.
// While an instance lives, the calling thread uses the C conventions for numbers.
class CNumericLocale
{
public:
    CNumericLocale()
    {
        const locale_t base = duplocale(LC_GLOBAL_LOCALE);
        m_locale = base ? newlocale(LC_NUMERIC_MASK, "C", base) : locale_t(nullptr);
        if (!m_locale && base)
            freelocale(base);
        if (m_locale)
            m_previous = uselocale(m_locale);
    }
    ~CNumericLocale()
    {
        if (m_locale) {
            uselocale(m_previous);
            freelocale(m_locale);
        }
    }
    CNumericLocale(const CNumericLocale&) = delete;
    CNumericLocale& operator=(const CNumericLocale&) = delete;

private:
    locale_t m_locale = nullptr;
    locale_t m_previous = nullptr;
};
