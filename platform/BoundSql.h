#pragma once

#include <QString>
#include <QVariantList>

// Statement text, whole or a piece of one (a condition, a column list), and the values bound to its
// "?" marks, in their order: nothing read from the data or typed by a user is ever part of the text.
// Pieces join left to right, text to text and values to values, so the values keep following their
// marks.
struct BoundSql
{
    QString sql;
    QVariantList values;

    bool isEmpty() const { return sql.isEmpty(); }

    BoundSql& operator+=(const BoundSql& piece)
    {
        sql += piece.sql;
        values += piece.values;
        return *this;
    }
    BoundSql& operator+=(const QString& text)
    {
        sql += text;
        return *this;
    }
};

inline BoundSql operator+(BoundSql left, const BoundSql& right)
{
    return left += right;
}

inline BoundSql operator+(BoundSql left, const QString& text)
{
    return left += text;
}

inline BoundSql operator+(const QString& text, const BoundSql& right)
{
    return BoundSql{text, {}} += right;
}
