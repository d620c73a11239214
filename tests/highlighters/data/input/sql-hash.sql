SELECT a #<=# b FROM t WHERE c # d; -- comment
SELECT x# FROM y; -- comment
